#pragma once

// What a command-line tool answers its caller, so that a script can test it.

namespace velto {

enum ExitStatus : int {
    ExitSuccess = 0,  // everything asked for was done and found right
    ExitProblem = 1,  // something was wrong with a file; each problem had its line on stderr
    ExitUsage = 2,    // the command was given wrongly
};

}  // namespace velto
