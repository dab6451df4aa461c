// platform/os/WindowRegistry.h -- finding the top-level windows of other running programs.
//
// Each running program publishes the captions of its top-level windows in a per-user
// folder, $XDG_RUNTIME_DIR/quorlix (or /tmp/quorlix-<uid> without it), mode 0700: one file
// per process. A search reads every process's file; entries of processes that have ended
// are ignored and removed. Activation is a request file the owning process picks up when
// its user-interface layer polls (PollActivationRequests), and that layer's handler
// raises and restores the window.
#pragma once

#include <functional>
#include <string>

namespace os {

// Publishes a top-level window with its caption; returns the id this process uses for it
// (ids start at 1). Publishing never fails the caller: a registry folder that cannot be
// used just leaves the window unpublished.
int PublishWindow(const std::string& caption);

// Changes the caption of a published window.
void SetWindowCaption(int windowId, const std::string& caption);

// Withdraws a window (it is closed or unloaded). Unknown ids are ignored.
void WithdrawWindow(int windowId);

// Withdraws every window of this process and removes its file (also done at normal exit).
void WithdrawAllWindows();

// True when a published top-level window of any live process of this user, this one
// included, has a caption that contains `text` without regard to case. A text that is
// empty or blank finds nothing. With `activate`, the first such window is asked to come
// to the front and be restored when minimized.
bool FindWindowByTitle(const std::string& text, bool activate);

// The user-interface layer's handler for a request to raise and restore one of this
// process's windows. An empty function removes it.
using ActivateHandler = std::function<void(int windowId)>;
void SetActivateHandler(ActivateHandler handler);

// Runs the handler for each activation request other processes left for this one and
// removes the requests; returns how many there were. The user-interface layer calls it
// from a timer (a few times a second is plenty). A request for this process's own window
// runs the handler at once, inside FindWindowByTitle.
int PollActivationRequests();

// The registry folder, created with mode 0700 when missing; "" when it cannot be used (it
// is not a directory owned by this user with no access for others).
std::string WindowRegistryFolder();

} // namespace os
