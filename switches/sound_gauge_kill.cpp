// The kill routine of the nine click-sound gauges: the sound goes first,
// then the standard tear-down (mouse list unregistered, element list killed).
#include "frame/gauge_library.h"
#include "switches/click_sound.h"

void GAUGE_API sound_gauge_kill() {
    click_sound_shutdown();
    frame::standard_kill();
}
