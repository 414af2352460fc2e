// The driver's 52 operations as a host script sees them: a name, arguments read from script
// tokens, and what the call gives back (results and output variables), printed as name=value.
// The table is made from the display's slot list: each slot's name, number and parameter names
// as listed there, each argument read by the parser its parameter's type calls for.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "host/vesahost/display_session.h"

namespace host {

// What one call needs from the script line and gives back.
class CallContext {
public:
    CallContext(DisplaySession& session, std::vector<std::string> tokens)
        : session_(session), tokens_(std::move(tokens)) {}

    DisplaySession& session() { return session_; }
    // The next argument token; records an error when there is none.
    const std::string* next_token(const char* name);
    void fail(std::string message) {
        if (error_.empty()) error_ = std::move(message);
    }
    const std::string& error() const { return error_; }
    bool all_tokens_used() const { return next_ == tokens_.size(); }
    void add_output(std::string name, std::function<std::string()> read) {
        outputs_.push_back({std::move(name), std::move(read)});
    }
    // The outputs of the call, "name=value" each, in argument order, then the result.
    std::vector<std::string> read_outputs() const;

private:
    DisplaySession& session_;
    std::vector<std::string> tokens_;
    std::size_t next_ = 0;
    std::string error_;
    std::vector<std::pair<std::string, std::function<std::string()>>> outputs_;
};

struct Slot {
    int number;
    std::string name;
    std::vector<std::string> script_arguments;  // the names the script writes values for
    std::function<void(CallContext&)> call;
};

// The slots in slot order.
const std::vector<Slot>& slots();
const Slot* find_slot(const std::string& name);

// The names in a parameter list as the slot list writes it, "(Type name, Type name)".
std::vector<std::string> parameter_names(std::string_view parameters);

}  // namespace host
