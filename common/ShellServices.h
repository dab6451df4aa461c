// common/ShellServices.h -- reaching outside the program: documents, web pages, the PDF
// manuals, e-mail and the workstation's name.
//
// A running copy or the scheduler is found with os::FindWindowByTitle (WindowRegistry.h):
// "Quorlix: " or "XVSched: " anywhere in a top-level caption, without regard to case.
#pragma once

#include <string>
#include <vector>

namespace common {

// Result codes of the shell calls, as Windows' ShellExecute gives them: above 32 is success.
inline constexpr int ShellOk = 42;
inline constexpr int ShellFileNotFound = 2;
inline constexpr int ShellPathNotFound = 3;
inline constexpr int ShellAccessDenied = 5;
inline constexpr int ShellNoAssociation = 31;

// Opens a document, folder or web address with the desktop's program for it; a failure
// is shown with ShowShellError.
void ShellOpen(const std::string& target);

// The stop-icon message for a failed shell call ("File not found", "Access Denied", ...),
// titled "Quorlix".
void ShowShellError(int result);
// Its text.
std::string ShellErrorText(int result);

// A command line taken apart as the shell takes it: a leading quoted file name loses its
// quotes (in cmdLine too); the file ends at the closing quote or at the first blank; the
// parameters are the rest without leading blanks; the working directory, unless given, is
// the file's folder without its final separator (a root keeps it), or "" for a bare name.
struct ShellCommand {
    std::string File;
    std::string Parameters;
    std::string WorkingDirectory;
};
ShellCommand SplitShellCommand(std::string& cmdLine, const std::string& workingDirectory = "");

// A command line split at blanks and tabs into an argument vector; double quotes group
// blanks into one argument and are dropped. No shell ever sees it.
std::vector<std::string> SplitArguments(const std::string& text);

// Runs a program (an executable file or a program on PATH, given the parameters split at
// blanks outside double quotes) or opens a document with the desktop's program. Returns
// ShellOk, or the code of the failure. showCommand is the Windows show command, which the
// desktop decides here.
int ShellExecuteCmd(std::string& cmdLine, int showCommand, const std::string& workingDirectory = "");

// Opens DataDir + folder + fileName (a "/" added to a folder that does not end in one;
// "\" counts as "/"; names matched without regard to case). A missing file shows
// "Could not locate " + the path, titled "Missing help file".
void ShowHelp(const std::string& fileName, const std::string& folder);

// The "mailto:" link of SendEmail: "mailto:" put in front unless the address has it (any
// case), then "?subject=" and "&body=" (or "?body=") for the parts that are not empty. The
// texts are percent-encoded as UTF-8, so that an "&", "?", "#" or line end in them stays
// text instead of changing the link.
std::string MailtoLink(const std::string& address, const std::string& subject,
                       const std::string& body);

// Opens a new message in the desktop's e-mail program; a failure is not reported.
void SendEmail(const std::string& address, const std::string& subject, const std::string& body);

// The maker's pages and support address: settings "HomePage", "UpdatePage" and
// "SupportEmail" of the program's settings store, with built-in defaults.
std::string HomePageAddress();
std::string UpdatePageAddress();
std::string SupportEmailAddress();
void OpenHomePage();
void OpenUpdatePage();

// The workstation's name: the system's first 20 characters, trimmed ("" when it has none).
std::string MachineName();
// Fills ComputerName with MachineName padded with blanks to 20.
void GetMachineName();

} // namespace common
