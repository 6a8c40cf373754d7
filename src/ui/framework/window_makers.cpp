/*
 * Holds the one table of makers, built with empty entries at the first call.
 */
#include "ui/framework/window_makers.h"

WindowMakers& GetWindowMakers() {
    static WindowMakers makers;
    return makers;
}
