// fude: a drawing pad in the terminal that writes the kanji it recognizes.
#include "command_line.h"

int main(int argc, char **argv) {
    return FudeMain(argc, argv);
}
