#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "bridge/CaptureCornerAttribute.h"
#include "bridge/DataCollectionPlane.h"
#include "bridge/WallItem.h"
#include "capture/PhotoAnnotation.h"

namespace orrin {

// The room as the host gets it at the end of a capture. Built once when the capture finishes,
// written as JSON at once (capture/RoomResultJson.h) and dropped. The member order below is the
// order of the JSON members.
class CloseRoomData {
public:
    using PhotoList = std::vector<PhotoAnnotation>;

    // `photoAnnotations` is the photo container's own list (CaptureDataContainer's
    // ListPhotoAnnotations), shared rather than copied: photos that land in it after this record
    // is made still belong to the room. Null when a capture has no photo container (the sensor
    // capture takes no photos); it is written as [].
    CloseRoomData(std::vector<CaptureCornerAttribute> corners, std::vector<WallItem> wallItems,
                  float roomHeight, std::shared_ptr<const PhotoList> photoAnnotations);

    // Adds the tracked planes after those already held.
    void SetListPlanes(const std::vector<DataCollectionPlane>& planes);
    void SetListInsertedItems(std::vector<WallItem> items);

    std::vector<CaptureCornerAttribute> ListCorners;  // in placement order
    std::vector<WallItem> ListWallItems;              // the wall objects' items, in their order
    std::vector<WallItem> ListInsertedItems;          // the ceiling objects' items
    float RoomHeight = 0.0f;                          // metres; 0 in the sensor capture
    std::vector<DataCollectionPlane> ListPlanes;      // only with the depth-sensor capture
    std::shared_ptr<const PhotoList> ListPhotoAnnotations;
    // Part of the host's format, but no capture measures them.
    std::int32_t DepthImageWidth = 0;
    std::int32_t DepthImageHeight = 0;
};

}  // namespace orrin
