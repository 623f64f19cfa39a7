/* Status codes as text, for the app's own log. */
#include <orrin/orrin.h>

/* Maps a status to a string literal, never NULL, so the caller must not free it and may keep it
   across later module calls. */
const char* status_text(int32_t status) {
    switch (status) {
        case ORRIN_OK:
            return "ok";
        case ORRIN_ERROR_INVALID_ARGUMENT:
            return "invalid argument";
        case ORRIN_ERROR_NOT_FOUND:
            return "not found";
        case ORRIN_ERROR_REENTRANT:
            return "called from a callback";
        case ORRIN_ERROR_NOT_INTERACTABLE:
            return "not interactable";
        case ORRIN_ERROR_INTERNAL:
            return "internal error";
        case ORRIN_ERROR_INVALID_STATE:
            return "not in this state";
        /* Codes may be added over time, so one this switch lacks, such as -7, still gets a text. */
        default:
            return "unknown status";
    }
}
