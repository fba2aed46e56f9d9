#pragma once
// TCommandArguments: the one argument parser of every gifimage command. A command declares its
// options and operands, then parses the words after its name. Every command answers alike:
// "--" ends the options, -h or --help prints the command's help, and every usage error (an
// unknown option, an option without its value, a missing or an extra operand) is one line on
// standard error with exit status 2.

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace CLI {
class App;
class Option;
} // namespace CLI

namespace gifimage::cli {

struct TCommand;

class TCommandArguments {
public:
    // operands name the words that are not options, in order ("IN", "OUT"); a last name ending
    // in "..." stands for one or more words.
    TCommandArguments(const TCommand& command, std::vector<std::string> operands);
    ~TCommandArguments();
    TCommandArguments(const TCommandArguments&) = delete;
    TCommandArguments& operator=(const TCommandArguments&) = delete;

    // An option with a value, "--name VALUE" or "--name=VALUE"; the last one given counts.
    void AddOption(const std::string& name, std::string& value);
    // An option without a value.
    void AddFlag(const std::string& name, bool& value);

    // An option that is a step of the command: each use counts, in the order given among all
    // steps (Steps()). With takesValue, "--name VALUE" or "--name=VALUE"; else "--name".
    void AddStep(const std::string& name, bool takesValue);

    // Reads args into the options and operands. Answers nothing when the command is to run, or
    // the exit status to return at once: 0 after printing the help to out, 2 after a usage error
    // on err.
    std::optional<int> Parse(const std::vector<std::string>& args, std::ostream& out,
                             std::ostream& err);

    // The operands, as many as were named (or, for "...", at least one).
    const std::vector<std::string>& Operands() const { return Operands_; }

    struct TStep {
        std::string Name;
        // Empty for a step without a value.
        std::string Value;
    };
    // The steps as given on the command line, after Parse.
    const std::vector<TStep>& Steps() const { return Steps_; }

private:
    struct TStepOption {
        std::string Name;
        CLI::Option* Option = nullptr;
        std::vector<std::string> Values;
    };

    std::optional<std::string> OperandProblem() const;
    void CollectSteps();

    const TCommand& Command_;
    std::vector<std::string> OperandNames_;
    std::vector<std::string> Operands_;
    std::vector<std::unique_ptr<TStepOption>> StepOptions_;
    std::vector<TStep> Steps_;
    std::unique_ptr<CLI::App> Parser_;
};

} // namespace gifimage::cli
