// The windows' chain both radio stacks share: unit 2's standby then active,
// unit 1's, then unit 3's, each list holding only the next window.
#include "avionics/radio_stack.h"

ELEMENT_HEADER* stack_windows[] = {&unit2_standby_window.header, nullptr};
ELEMENT_HEADER* after_unit2_standby[] = {&unit2_active_window.header, nullptr};
ELEMENT_HEADER* after_unit2_active[] = {&unit1_standby_window.header, nullptr};
ELEMENT_HEADER* after_unit1_standby[] = {&unit1_active_window.header, nullptr};
ELEMENT_HEADER* after_unit1_active[] = {&unit3_standby_window.header, nullptr};
ELEMENT_HEADER* after_unit3_standby[] = {&unit3_active_window.header, nullptr};
