#pragma once

#include <QStringList>

// The arguments the launcher was given, without the program's own name.
// POSIX: argv as UTF-8 text that keeps every other byte, so that the engine
// gets the very bytes (see decodeKeepingBytes). Windows: the command line split by
// the system's own rule (CommandLineToArgvW), so that no character is lost to
// the 8-bit code page that argv is converted to.
QStringList programArguments(int argc, char** argv);
