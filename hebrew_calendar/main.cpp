// quilm - month calendars with Gregorian and Hebrew dates and Jewish holidays.
#include <cerrno>
#include <cstdio>

#include "driver.h"
#include "standard_output.h"

int main(int argc, char **argv) {
    int status = quilm_main(argc, argv);
    // Closing is the last write: some file systems report a failure only then.
    errno = 0;
    if (status == 0 && std::fclose(stdout) != 0) {
        report_write_error(failure_reason());
        status = 1;
    }
    return status;
}
