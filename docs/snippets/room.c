/* The room "closeRoom" handed over, kept in a file for the app (written whole, then renamed). */
#include <stdio.h>
#include <string.h>

/* 0 when there is no room ("": the user left with fewer than three corners). */
int store_room(const char* room_json, const char* path, const char* temporary_path) {
    if (room_json == NULL || room_json[0] == '\0') {
        return 0;
    }
    FILE* file = fopen(temporary_path, "wb");
    if (file == NULL) {
        return 0;
    }
    const size_t length = strlen(room_json);
    const int written = fwrite(room_json, 1, length, file) == length;
    return fclose(file) == 0 && written && rename(temporary_path, path) == 0;
}
