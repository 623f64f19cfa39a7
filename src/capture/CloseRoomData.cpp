/*
 * Fills the room record: the constructor moves its by-value lists in and shares the photo list,
 * and the setters add the optional parts afterwards.
 */
#include "capture/CloseRoomData.h"

#include <utility>

namespace orrin {

CloseRoomData::CloseRoomData(std::vector<CaptureCornerAttribute> corners,
                             std::vector<WallItem> wallItems, float roomHeight,
                             std::shared_ptr<const PhotoList> photoAnnotations)
    : ListCorners(std::move(corners)),
      ListWallItems(std::move(wallItems)),
      RoomHeight(roomHeight),
      ListPhotoAnnotations(std::move(photoAnnotations)) {}

void CloseRoomData::SetListPlanes(const std::vector<DataCollectionPlane>& planes) {
    if (&planes == &ListPlanes) {
        // Inserting a vector's own elements into it is undefined; go through a copy.
        const std::vector<DataCollectionPlane> copy = planes;
        ListPlanes.insert(ListPlanes.end(), copy.begin(), copy.end());
        return;
    }
    ListPlanes.insert(ListPlanes.end(), planes.begin(), planes.end());
}

// Replaces what was held, whereas SetListPlanes appends: two calls with two elements each leave
// two items here but four planes there.
void CloseRoomData::SetListInsertedItems(std::vector<WallItem> items) {
    ListInsertedItems = std::move(items);
}

}  // namespace orrin
