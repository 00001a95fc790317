#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

#include "CliApp.h"
#include "TextHelpers.h"

// How every command of quorvex-cli speaks: results go to standard output through WriteOutput,
// which notices the first write that fails (a full disk, a closed descriptor) instead of
// reporting success with nothing written; messages go to standard error with the program's
// name in front.

/// Exit status when the output could not be written or the input could not be read.
inline constexpr int kCliOutputError = 1;

/// Writes "quorvex-cli: " and the message on one line of standard error, each terminal control
/// in it shown as "<U+XXXX>".
void PrintCliMessage(std::ostream& err, std::string_view message);

/// How much of a piece of input a message repeats (QuotedText): at most 24 bytes of it, cut
/// between UTF-8 characters, then each terminal control shown as "<U+XXXX>".
inline constexpr ShownLimit kShownInput = ShownLimit::Bytes(24);

/// Refuses an invocation or an input line: the message, and the usage-error status.
void RefuseUsage(CliContext& context, std::string_view reason);

/// Writes text to standard output. The first write that fails is reported once on standard
/// error and leaves kCliOutputError; that and every later call return false, and the caller
/// stops. Text may stay buffered until FlushOutput.
bool WriteOutput(CliContext& context, std::string_view text);

/// Reports that standard input could not be read (nErrno: what the failed read left, or 0) and
/// leaves kCliOutputError.
void ReportInputFailure(CliContext& context, int nErrno);

/// Pushes buffered output to its destination, with the same checks as WriteOutput.
bool FlushOutput(CliContext& context);
