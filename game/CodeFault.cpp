/*
 * Maps a share-code fault to the text key and English line shown to the player, in one switch over
 * the enumerators.
 */
#include "game/CodeFault.h"

CodeFaultText codeFaultText(CodeFault fault) {
    switch (fault) {
        // None leaves the switch for the empty pair at the end, so an empty key means there is no
        // line to show.
        case CodeFault::None: break;
        case CodeFault::Empty: return {"codeEmpty", "Type a code or paste one first"};
        case CodeFault::Symbol: return {"codeSymbol", "That is not a code:\nit holds a character no code uses"};
        case CodeFault::Short: return {"codeShort", "The code is cut short:\npart of it is missing"};
        case CodeFault::Damaged: return {"codeDamaged", "The code is damaged:\na character is wrong, missing or extra"};
        case CodeFault::Long: return {"codeLong", "That is far too long to be a code"};
        case CodeFault::Newer: return {"codeNewer", "The code comes from a newer\nversion of the game"};
        case CodeFault::NoStroke: return {"codeNoStroke", "No single stroke can draw\nthe figure of this code"};
    }
    return {"", ""};
}
