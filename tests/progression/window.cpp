// window.cpp — the progression suite draws into the same hidden window as the UI suite,
// with the same read-back helpers.
#include "ui/ui_window.cpp"
