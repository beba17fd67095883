// The chase camera's and the bike views' fields as scene files name them.
#include "engine/scene/TypeInfo.h"
#include "game/camera/BikeCamera.h"
#include "game/camera/CameraSetPlayer.h"

namespace rr {

// Publishes running state such as Switch and isInFlip along with the tuning values. A modeSelected
// set in a scene does not last, because start overwrites it with the saved mode. ahead_ and
// pullBack_ stay private: followBike eases them from 0.
void BikeCamera::describe(TypeInfo<BikeCamera>& t) {
    t.field("target", &BikeCamera::target)
        .field("BikerMan", &BikeCamera::BikerMan)
        .field("smooth", &BikeCamera::smooth)
        .field("distance", &BikeCamera::distance)
        .field("height", &BikeCamera::height)
        .field("Angle", &BikeCamera::Angle)
        .field("cameraSwitchView", &BikeCamera::cameraSwitchView)
        .field("lineOfSightMask", &BikeCamera::lineOfSightMask)
        .field("yVelocity", &BikeCamera::yVelocity)
        .field("Switch", &BikeCamera::Switch)
        .field("isGlider", &BikeCamera::isGlider)
        .field("isInFlip", &BikeCamera::isInFlip)
        .field("ignoreChangeDisWithCollision", &BikeCamera::ignoreChangeDisWithCollision)
        .field("modeSelected", &BikeCamera::modeSelected)
        .field("lookAhead", &BikeCamera::lookAhead)
        .field("airPullBack", &BikeCamera::airPullBack);
    // These can be called by name. The view changers only set Switch, and the next ChangeCam,
    // which update runs each frame, moves the camera.
    t.method("CameraSwitch", &BikeCamera::CameraSwitch)
        .method("ChangeCameratoSideView", &BikeCamera::ChangeCameratoSideView)
        .method("ChangeCameraToDriveView", &BikeCamera::ChangeCameraToDriveView)
        .method("ChangeTarget", &BikeCamera::ChangeTarget)
        .method("ChangeCam", &BikeCamera::ChangeCam);
}

// Hneedle and Hspeed may be left unset on a bike without a dashboard, as update tests each before
// use.
void CameraSetPlayer::describe(TypeInfo<CameraSetPlayer>& t) {
    t.field("PlayerBiker", &CameraSetPlayer::PlayerBiker)
        .field("View1", &CameraSetPlayer::View1)
        .field("View2", &CameraSetPlayer::View2)
        .field("View3", &CameraSetPlayer::View3)
        .field("Hneedle", &CameraSetPlayer::Hneedle)
        .field("Hspeed", &CameraSetPlayer::Hspeed);
}

} // namespace rr
