#pragma once
// The root of the object model: every class with a run-time class name derives from TObject,
// every copyable class from TPersistent.

#include <functional>
#include <string>

namespace host {

class TObject {
public:
    TObject() = default;
    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;
    virtual ~TObject() = default;

    // The class name, used in conversion errors and diagnostics.
    virtual std::string ClassName() const { return "TObject"; }
};

// Copying between persistent objects goes through Assign. A class that cannot copy the source
// gives the source the chance to copy itself (AssignTo); when neither side can, EConvertError
// "Cannot assign a <source> to a <destination>" is raised.
class TPersistent : public TObject {
public:
    std::string ClassName() const override { return "TPersistent"; }

    virtual void Assign(const TPersistent* source);

    // Public so that Assign of any class can offer the copy to the source; a class that can
    // copy itself into some destinations overrides it and calls the base for the others.
    virtual void AssignTo(TPersistent* dest) const;

protected:
    [[noreturn]] void AssignError(const TPersistent* source) const;
};

// A notification handler: called with the object that sends it.
using TNotifyEvent = std::function<void(TObject* sender)>;

} // namespace host
