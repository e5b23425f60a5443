#pragma once
// The program's window going to the back and coming to the front again, as
// when the player turns to another program and back.
#include "tests/e2e/polling.h"
#include "tests/e2e/window.h"

namespace varnwick::e2e {

// Puts a window of the test's own at the front, so that `main` goes to the
// back, then brings `main` to the front and takes the test's window away.
// True once the system has made `main` the foreground window.
bool come_back_to_front(const Window& main, Millis bound = 30s);

} // namespace varnwick::e2e
