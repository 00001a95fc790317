#include "CliOutput.h"

#include <cerrno>
#include <cstring>
#include <ostream>
#include <string>

#include "Utf8Text.h"

namespace {

std::string WithReason(std::string message, int nErrno) {
    if (nErrno != 0) message += std::string(": ") + std::strerror(nErrno);
    return message;
}

// Called once, at the first failed write; errno still holds what the failed write(2) left.
void ReportOutputFailure(CliContext& context, int nErrno) {
    PrintCliMessage(context.err, WithReason("cannot write the output", nErrno));
    context.bOutputFailed = true;
    context.nStatus = kCliOutputError;
}

// Checks the stream after an operation on it; a stream that was already bad is reported too,
// so that a command writing to context.out directly is still caught at the final flush.
bool CheckOutput(CliContext& context) {
    if (context.bOutputFailed) return false;
    if (context.out.good()) return true;
    ReportOutputFailure(context, errno);
    return false;
}

}  // namespace

void PrintCliMessage(std::ostream& err, std::string_view message) {
    // Whatever a message repeats of its input, only printing characters reach the terminal.
    err << "quorvex-cli: " << ShowTerminalControls(message) << '\n';
    err.flush();
}

void RefuseUsage(CliContext& context, std::string_view reason) {
    PrintCliMessage(context.err, reason);
    context.nStatus = kCliUsageError;
}

bool WriteOutput(CliContext& context, std::string_view text) {
    if (context.bOutputFailed) return false;
    errno = 0;
    context.out.write(text.data(), static_cast<std::streamsize>(text.size()));
    return CheckOutput(context);
}

void ReportInputFailure(CliContext& context, int nErrno) {
    PrintCliMessage(context.err, WithReason("cannot read the input", nErrno));
    context.nStatus = kCliOutputError;
}

bool FlushOutput(CliContext& context) {
    if (context.bOutputFailed) return false;
    errno = 0;
    context.out.flush();
    return CheckOutput(context);
}
