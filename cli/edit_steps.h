#pragma once
// The steps of `gifimage edit`, each one option of its command line, applied to an animation
// in the order given.

#include <optional>
#include <string>
#include <vector>

#include "cli/command_arguments.h"

namespace gifimage {
class TGIFDocument;
}

namespace gifimage::cli {

// The names of the steps, each with whether it takes a value, for TCommandArguments::AddStep.
struct TStepName {
    const char* Name;
    bool TakesValue;
};
const std::vector<TStepName>& EditStepNames();

// A problem with the steps that no animation can mend (a bad value, --at after nothing), as
// a usage error's message; nothing when the steps are sound.
std::optional<std::string> StepsProblem(const std::vector<TCommandArguments::TStep>& steps);

// Applies the steps, checked by StepsProblem, to the animation. Raises what the library
// refuses (a frame that does not exist, a crop outside the screen).
void ApplySteps(TGIFDocument& document, const std::vector<TCommandArguments::TStep>& steps);

} // namespace gifimage::cli
