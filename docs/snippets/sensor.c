/* The sensor capture's messages, once {"Type":101} has opened it: the camera's lens once, the
 * tracker's pose with every frame, and the verdict on each corner the user adds. The pose is in
 * the module's frame: only the height counts, angles in degrees applied z, then x, then y. */
#include <orrin/orrin.h>
#include <stdio.h>

static int32_t send_sensor_message(orrin_module* module, const char* text) {
    return orrin_send_message(module, "ArNativeMessageReceiver", "OnNativeMessageReceived", text);
}

/* fov_x in thousandths of a radian (1000 is 57.3 degrees); no physical camera model. */
int32_t send_sensor_lens(orrin_module* module, float fov_x) {
    char text[96];
    snprintf(text, sizeof text, "{\"Type\":9,\"FovX\":%.3f,\"FocalLength\":0}", (double)fov_x);
    return send_sensor_message(module, text);
}

/* pitch > 0 looks down, yaw > 0 turns right, roll > 0 lifts the camera's right side. */
int32_t send_sensor_pose(orrin_module* module, float height, float pitch, float yaw, float roll) {
    char text[224];
    snprintf(text, sizeof text,
             "{\"Type\":6,\"CameraPosition\":{\"x\":0,\"y\":%.4f,\"z\":0},"
             "\"CameraRotation\":{\"x\":%.4f,\"y\":%.4f,\"z\":%.4f},"
             "\"IsClosedDriftProcessed\":false}",
             (double)height, (double)pitch, (double)yaw, (double)roll);
    return send_sensor_message(module, text);
}

/* The answer to "onCornerClick" / "onDoorClick": 0 accepts the corner the press placed, 6 says
 * it duplicates one (the module undoes it), other statuses in the host guide, §14. */
int32_t send_sensor_verdict(orrin_module* module, int32_t status) {
    char text[96];
    snprintf(text, sizeof text, "{\"Type\":7,\"Position\":null,\"Status\":%d,\"IsDoor\":false}",
             (int)status);
    return send_sensor_message(module, text);
}
