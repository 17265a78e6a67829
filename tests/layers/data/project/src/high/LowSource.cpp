// Low's source compiled once more, in high: what it defines is then in
// both libraries, and a program gets whichever its linker meets first.
#include "low/Low.cpp"
