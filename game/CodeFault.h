#pragma once
// What is wrong with a share code, as the player is told it.

enum class CodeFault { None, Empty, Symbol, Short, Damaged, Long, Newer, NoStroke };

// The player's line for a fault: its key among the game's texts, and its English.
struct CodeFaultText {
    const char* key;
    const char* english;
};
CodeFaultText codeFaultText(CodeFault fault);
