#pragma once
#include <functional>
#include <string>
#include <vector>

// One subcommand of chess-tool. Each subcommand registers itself from its own file with a
// static CommandRegistration, so main.cpp never changes when one is added.
struct Command {
    using Run = std::function<int(const std::vector<std::string>& args)>;
    std::string name;
    std::string usage; // one line: the arguments after the name
    Run run;           // returns the exit code; args exclude the subcommand name
};

// The registered subcommands, sorted by name. Filled before main runs; read-only after.
class CommandRegistry {
public:
    static CommandRegistry& instance();
    void add(Command command);
    const Command* find(const std::string& name) const;
    const std::vector<Command>& all() const { return commands_; }

private:
    std::vector<Command> commands_;
};

struct CommandRegistration {
    CommandRegistration(std::string name, std::string usage, Command::Run run) {
        CommandRegistry::instance().add({std::move(name), std::move(usage), std::move(run)});
    }
};
