#include "cli/command_arguments.h"

#include <CLI/CLI.hpp>
#include <algorithm>

#include "cli/command.h"

namespace gifimage::cli {

namespace {

// "--encoding: 1 required TEXT missing" names the option before its colon.
std::string OptionOf(const CLI::ParseError& error) {
    const std::string text = error.what();
    return text.substr(0, text.find(':'));
}

std::string JoinedWithAnd(const std::vector<std::string>& names) {
    std::string joined;
    for (std::size_t i = 0; i < names.size(); ++i)
        joined += (i == 0 ? "" : i + 1 == names.size() ? " and " : ", ") + names[i];
    return joined;
}

} // namespace

TCommandArguments::TCommandArguments(const TCommand& command, std::vector<std::string> operands)
    : Command_(command), OperandNames_(std::move(operands)), Parser_(std::make_unique<CLI::App>()) {
    // Unknown options are collected rather than thrown, so that -h still wins over them and
    // the first one is named in our own words.
    Parser_->allow_extras();
    Parser_->option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    Parser_->add_option("operands", Operands_);
}

TCommandArguments::~TCommandArguments() = default;

void TCommandArguments::AddOption(const std::string& name, std::string& value) {
    Parser_->add_option(name, value);
}

void TCommandArguments::AddFlag(const std::string& name, bool& value) {
    Parser_->add_flag(name, value);
}

void TCommandArguments::AddStep(const std::string& name, bool takesValue) {
    auto step = std::make_unique<TStepOption>();
    step->Name = name;
    step->Option =
        takesValue ? Parser_->add_option(name, step->Values)->expected(1)->allow_extra_args(false)
                   : Parser_->add_flag(name);
    step->Option->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    StepOptions_.push_back(std::move(step));
}

void TCommandArguments::CollectSteps() {
    std::vector<std::size_t> used(StepOptions_.size(), 0);
    for (const CLI::Option* option : Parser_->parse_order()) {
        for (std::size_t i = 0; i < StepOptions_.size(); ++i) {
            TStepOption& step = *StepOptions_[i];
            if (step.Option != option)
                continue;
            const bool valued = !step.Values.empty();
            Steps_.push_back({step.Name, valued ? step.Values[used[i]++] : std::string()});
        }
    }
}

std::optional<int> TCommandArguments::Parse(const std::vector<std::string>& args, std::ostream& out,
                                            std::ostream& err) {
    // The parser takes the words last first.
    std::vector<std::string> words(args.rbegin(), args.rend());
    try {
        Parser_->parse(words);
    } catch (const CLI::CallForHelp&) {
        out << Command_.Help;
        return exitOk;
    } catch (const CLI::ArgumentMismatch& error) {
        return UsageError(err, Command_.Name, OptionOf(error) + " needs a value");
    } catch (const CLI::ParseError& error) {
        return UsageError(err, Command_.Name, error.what());
    }
    // The parser keeps the "--" that ended the options among the words it did not know.
    std::vector<std::string> unknown = Parser_->remaining();
    std::erase(unknown, "--");
    if (!unknown.empty())
        return UsageError(err, Command_.Name, "unknown option '" + unknown.front() + "'");
    if (const auto problem = OperandProblem())
        return UsageError(err, Command_.Name, *problem);
    CollectSteps();
    return std::nullopt;
}

std::optional<std::string> TCommandArguments::OperandProblem() const {
    const bool variadic = !OperandNames_.empty() && OperandNames_.back().ends_with("...");
    if (Operands_.size() < OperandNames_.size()) {
        std::vector<std::string> missing(OperandNames_.begin() + Operands_.size(),
                                         OperandNames_.end());
        if (variadic)
            missing.back().resize(missing.back().size() - 3);
        return "missing " + JoinedWithAnd(missing);
    }
    if (!variadic && Operands_.size() > OperandNames_.size())
        return "too many arguments: only " + JoinedWithAnd(OperandNames_);
    return std::nullopt;
}

} // namespace gifimage::cli
