#pragma once
// The periodic multimedia timer that drives the fading.
#include "win32/handles_win.h"

#include <mmsystem.h>

namespace brightmoth {

// The timer's callback, on the platform's timer thread; `user` is the splash
// window. It only changes the window's opacity or posts it the end.
void CALLBACK fade_tick(UINT timer, UINT message, DWORD_PTR user, DWORD_PTR, DWORD_PTR);

// Runs `fade_tick` every `period_ms` for `window` until the end of its scope.
// Stopping it waits for a tick still running, so that no tick outlives the run.
class FadeTimer {
public:
    FadeTimer(int period_ms, HWND window);
    ~FadeTimer();
    FadeTimer(const FadeTimer&) = delete;
    FadeTimer& operator=(const FadeTimer&) = delete;

    explicit operator bool() const { return id_ != 0; }

private:
    MMRESULT id_;
};

} // namespace brightmoth
