// Log lines, message boxes as toasts, and the fatal stop, through the real VM.
#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <string>
#include <thread>

#include "platform/Diagnostics.h"
#include "tests/android/vm/JvmTest.h"

using namespace quorvel;

namespace {

using jvm_test::JvmTest;
using jvm_test::LogEntry;

// Follows diagnostics from the C++ call to what the user and the log receive. A message box
// formats its text, tries to show a toast and then writes a log line, returning 0 when it goes on.
// Certain boxes raise SIGINT after logging, and FatalStop ends the process in a way that depends
// on the calling thread. Those endings are checked in child processes, by exit status or signal
// and by output.
class DiagnosticsTest : public JvmTest {};

TEST_F(DiagnosticsTest, LogLineCarriesTheTagAndPriority) {
  // The text is logged exactly as formatted: the first line keeps its newline, and "plain" gets
  // none added.
  LogLine(LogWarn, "GenerateEvent ID %i attempting...\n", 57);
  LogLine(LogError, "plain");
  const std::vector<LogEntry> expected = {{5, "Quorvel", "GenerateEvent ID 57 attempting...\n"},
                                          {6, "Quorvel", "plain"}};
  EXPECT_EQ(jvm.Logs(), expected);
}

TEST_F(DiagnosticsTest, ErrorBoxShowsALongToastAndLogsIt) {
  EXPECT_EQ(ErrorBox("Condition linking error", "Condition %d is not linked", 3), 0);
  EXPECT_EQ(ErrorBox("Missing function", "Function %s has not been programmed on Android", "f()"), 0);

  const auto toasts = jvm.Toasts();
  ASSERT_EQ(toasts.size(), 2u);
  // The title gains " - Quorvel", and two spaces part it from the message. The log line below uses
  // the same extended title, but in quotes.
  EXPECT_EQ(toasts[0].text, u"Condition linking error - Quorvel -  Condition 3 is not linked");
  EXPECT_EQ(toasts[0].duration, 1);
  EXPECT_EQ(toasts[1].text, u"Missing function - Quorvel -  Function f() has not been programmed on Android");
  const std::vector<LogEntry> expected = {
      {1, "Quorvel", "Msg Box swallowed: \"Condition linking error - Quorvel\", Condition 3 is not linked."},
      {1, "Quorvel", "Msg Box swallowed: \"Missing function - Quorvel\", Function f() has not been programmed on Android."},
  };
  EXPECT_EQ(jvm.Logs(), expected);
}

TEST_F(DiagnosticsTest, BoxTypeIsTheLogPriority) {
  // The box's type number goes straight into the log priority: info gives 2, warning 3, the
  // explicit BoxType 4 gives 4, and an error box gives 1.
  EXPECT_EQ(InfoBox("Note", "%s", "info"), 0);
  EXPECT_EQ(WarningBox("Careful", "%s", "warning"), 0);
  EXPECT_EQ(TypedBox(BoxType{4}, "Typed", "%s", "typed"), 0);
  const std::vector<LogEntry> expected = {
      {2, "Quorvel", "Msg Box swallowed: \"Note - Quorvel\", info."},
      {3, "Quorvel", "Msg Box swallowed: \"Careful - Quorvel\", warning."},
      {4, "Quorvel", "Msg Box swallowed: \"Typed - Quorvel\", typed."},
  };
  EXPECT_EQ(jvm.Logs(), expected);
  EXPECT_EQ(jvm.Toasts().size(), 3u);
}

TEST_F(DiagnosticsTest, LongMessageIsCutToTheBuffer) {
  const std::string message(6000, 'x');
  EXPECT_EQ(ErrorBox("Long", "%s", message.c_str()), 0);
  const auto toasts = jvm.Toasts();
  ASSERT_EQ(toasts.size(), 1u);
  // Of 6000 characters 4095 remain, as in a 4096-byte buffer with its terminator. The title does
  // not use up that room.
  EXPECT_EQ(toasts[0].text, u"Long - Quorvel -  " + std::u16string(4095, u'x'));
}

TEST_F(DiagnosticsTest, ToastTextKeepsSupplementaryCharacters) {
  ErrorBox("Smile", "%s", "\xF0\x9F\x98\x80");
  const auto toasts = jvm.Toasts();
  ASSERT_EQ(toasts.size(), 1u);
  EXPECT_EQ(toasts[0].text, u"Smile - Quorvel -  \U0001F600");
}

TEST_F(DiagnosticsTest, FailingToastIsLoggedAndTheBoxGoesOn) {
  jclass toast = env->FindClass("android/widget/Toast");
  // Makes the toast throw from Java, to show that the exception is cleared and the box still
  // completes.
  env->SetStaticBooleanField(toast, env->GetStaticFieldID(toast, "refuseNextShow", "Z"), JNI_TRUE);
  EXPECT_EQ(ErrorBox("Refused", "%s", "text"), 0);
  EXPECT_TRUE(jvm.Toasts().empty());
  // The order matters: the toast is tried first, so its failure is logged ahead of the box's own
  // line.
  const std::vector<LogEntry> expected = {
      {6, "Quorvel", "Java call Toast.show failed with exception java.lang.IllegalStateException: toast refused.\n"},
      {1, "Quorvel", "Msg Box swallowed: \"Refused - Quorvel\", text."},
  };
  EXPECT_EQ(jvm.Logs(), expected);
}

using DiagnosticsDeathTest = DiagnosticsTest;

TEST_F(DiagnosticsDeathTest, BoxesThatInterruptTheProcess) {
  struct Case {
    const char* name;
    std::function<void()> box;
    const char* output;
  };
  // Two causes are covered: a title containing "Vantrel", here with box types 1 and 3, and a
  // message that formats to an empty text. The empty message is replaced by a notice, which is
  // logged before the signal.
  const Case cases[] = {
      {"Vantrel error box", [] { ErrorBox("Vantrel Params error", "Param %d has no type", 3); },
       "log 1 Quorvel: Msg Box swallowed: \"Vantrel Params error - Quorvel\", Param 3 has no type\\."},
      {"odd typed box with a Vantrel title", [] { WarningBox("Vantrel property error", "%s", "bad"); },
       "log 3 Quorvel: Msg Box swallowed: \"Vantrel property error - Quorvel\", bad\\."},
      {"message that formats to nothing", [] { ErrorBox("Missing function", "%s", ""); },
       "log 1 Quorvel: Msg Box swallowed: \"Missing function - Quorvel\", Failed to format a message box\\. "
       "Contact extension developer\\."},
  };
  ASSERT_EQ(std::size(cases), 3u);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EXIT(c.box(), ::testing::KilledBySignal(SIGINT), c.output);
  }
}

TEST_F(DiagnosticsDeathTest, FatalStopOffTheJavaThreadExits) {
  // A thread without Java access cannot end through the VM, so the stop logs that and exits with
  // status 1.
  EXPECT_EXIT(std::thread([] { FatalStop("Stopping after %d tries.\n", 7); }).join(), ::testing::ExitedWithCode(1),
              "log 6 Quorvel: Stopping after 7 tries\\.\n"
              "log 7 Quorvel: Killed by extension Quorvel\\.\n"
              "log 7 Quorvel: Killed from unattached thread! Running exit\\.\n");
}

TEST_F(DiagnosticsDeathTest, FatalStopOnTheJavaThreadEndsInTheVm) {
  // On the attached main thread the stop goes through the VM's fatal error, which aborts, so a
  // signal is expected here instead of an exit status.
  EXPECT_EXIT(FatalStop("Stopping on the main thread.\n"), ::testing::KilledBySignal(SIGABRT),
              "log 6 Quorvel: Stopping on the main thread\\.\n"
              "log 7 Quorvel: Killed by extension Quorvel\\.\n"
              ".*FATAL ERROR in native method: Killed by extension Quorvel\\. "
              "Look at previous logcat entries from Quorvel for details\\.");
}

}  // namespace
