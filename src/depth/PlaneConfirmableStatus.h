#pragma once

#include <string_view>

namespace orrin {

// Whether the wall under the aim may be confirmed, and if not, why.
enum class PlaneConfirmableStatus {
    Confirmable = 0,
    AlreadyConfirmed = 1,
    NotAWall = 2,
    WrongAngle = 3,
    CloseButStillWrongAngle = 4,
    NoCeilingYet = 5,
    IssueWithIndex = 6,
};

// The status's name, as the step's debug label shows it.
constexpr std::string_view PlaneConfirmableStatusName(PlaneConfirmableStatus status) {
    switch (status) {
        case PlaneConfirmableStatus::Confirmable:
            return "Confirmable";
        case PlaneConfirmableStatus::AlreadyConfirmed:
            return "AlreadyConfirmed";
        case PlaneConfirmableStatus::NotAWall:
            return "NotAWall";
        case PlaneConfirmableStatus::WrongAngle:
            return "WrongAngle";
        case PlaneConfirmableStatus::CloseButStillWrongAngle:
            return "CloseButStillWrongAngle";
        case PlaneConfirmableStatus::NoCeilingYet:
            return "NoCeilingYet";
        case PlaneConfirmableStatus::IssueWithIndex:
            return "IssueWithIndex";
    }
    return "IssueWithIndex";
}

}  // namespace orrin
