// A second process of the library's tests: it reads commands from standard
// input and answers each with one line on standard output.
//   init -> "init <RestmonInit's result>"
//   term -> "term"
//   tick -> "tick <RestmonGetLastInputTime's result>"
#include "idlehook/Restmon.h"

#include <iostream>
#include <string>

int main() {
    for (std::string command; std::getline(std::cin, command);) {
        if (command == "init")
            std::cout << "init " << RestmonInit() << std::endl;
        else if (command == "term") {
            RestmonTerm();
            std::cout << "term" << std::endl;
        } else if (command == "tick")
            std::cout << "tick " << RestmonGetLastInputTime() << std::endl;
    }
    return 0;
}
