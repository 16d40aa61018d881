#include "pad_state.h"

std::string PickedText(const PadState &state) {
    std::string text;
    for (const std::string &character : state.picked) {
        text += character;
    }
    return text;
}
