#include "Command.h"

#include <iostream>

namespace {
void printUsage(std::ostream& out) {
    out << "usage: chess-tool COMMAND [ARGS...]\n";
    for (const Command& command : CommandRegistry::instance().all())
        out << "  chess-tool " << command.name << ' ' << command.usage << '\n';
}
} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        printUsage(std::cerr);
        return 2;
    }
    const std::string name = argv[1];
    if (name == "help" || name == "--help" || name == "-h") {
        printUsage(std::cout);
        return 0;
    }
    const Command* command = CommandRegistry::instance().find(name);
    if (!command) {
        std::cerr << "error: unknown command " << name << '\n';
        printUsage(std::cerr);
        return 2;
    }
    return command->run(std::vector<std::string>(argv + 2, argv + argc));
}
