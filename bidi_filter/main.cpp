// visorder: writes Hebrew or mixed text, stored in logical order, in
// visual order for terminals without bidirectional support.
#include "command_line.h"

int main(int argc, char **argv) {
    return visorder_main(argc, argv);
}
