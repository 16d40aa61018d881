// quilm - month calendars with Gregorian and Hebrew dates and Jewish holidays.
#include "driver.h"

int main(int argc, char **argv) {
    return quilm_main(argc, argv);
}
