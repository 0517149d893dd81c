#pragma once
// Pellox100.KeyPress: the keyboard filter of the search boxes. Callers assign the result back to
// the key: KeyAscii = gKeyPress->AllUppers(KeyAscii).
namespace Pellox100 {

class KeyPress {
public:
    // A letter comes back upper-cased; every other code (Enter 13, digits, Backspace) unchanged.
    int AllUppers(int keyAscii);
};

}  // namespace Pellox100
