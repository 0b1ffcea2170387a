/*
 * Holds the process-wide pointer to the installed camera, null until one is set.
 */
#include "platform/collect/main_camera.hpp"

namespace greenlight {
namespace {

MainCamera* gCurrent = nullptr;

}  // namespace

MainCamera* MainCamera::current() { return gCurrent; }
void MainCamera::setCurrent(MainCamera* camera) { gCurrent = camera; }

}  // namespace greenlight
