/*
 * Swaps three JNI text functions for versions that behave as ART's do and forwards to the VM's own
 * table. JNI slots are plain function pointers with no room for context, so the replacements share
 * State(), which holds that table, the report function and the buffers. The constructor fills it
 * before the patched table goes live. A buffer made by ArtGetStringUTFChars stays in the map until
 * ArtReleaseStringUTFChars takes it out.
 */
#include "tests/android/vm/ArtDialect.h"

#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string_view>

#include "tests/support/VmText.h"


namespace quorvel::jvm_test {
namespace {

// The dialect in place: the table it passes on to, where it reports, and
// the characters it handed out and has not been given back yet.
struct Installed {
  bool active = false;
  const JNINativeInterface_* next = nullptr;
  ArtDialect::Report report = nullptr;
  std::mutex lock;
  std::map<const char*, std::unique_ptr<char[]>> handedOut;
};

Installed& State() {
  static Installed state;
  return state;
}

const char* JNICALL ArtGetStringUTFChars(JNIEnv* env, jstring text, jboolean* isCopy) {
  const JNINativeInterface_& next = *State().next;
  if (text == nullptr) return next.GetStringUTFChars(env, text, isCopy);  // the VM's own complaint
  const jsize length = next.GetStringLength(env, text);
  const jchar* units = next.GetStringChars(env, text, nullptr);
  if (units == nullptr) return nullptr;
  const std::string bytes = VmModifiedUtf8(
      std::u16string_view(reinterpret_cast<const char16_t*>(units), static_cast<std::size_t>(length)), VmDialect::Art);
  next.ReleaseStringChars(env, text, units);

  auto copy = std::make_unique<char[]>(bytes.size() + 1);
  std::memcpy(copy.get(), bytes.c_str(), bytes.size() + 1);
  // The address is taken before the move, which empties `copy` but leaves the characters where
  // they are. It is both the caller's pointer and the map key.
  const char* chars = copy.get();
  const std::lock_guard<std::mutex> hold(State().lock);
  State().handedOut.emplace(chars, std::move(copy));
  if (isCopy != nullptr) *isCopy = JNI_TRUE;
  return chars;
}

void JNICALL ArtReleaseStringUTFChars(JNIEnv* env, jstring text, const char* chars) {
  {
    const std::lock_guard<std::mutex> hold(State().lock);
    // Erasing the entry frees the buffer. A count of 0 means the characters came from the VM,
    // which must then release them itself, after the lock is dropped.
    if (State().handedOut.erase(chars) != 0) return;
  }
  State().next->ReleaseStringUTFChars(env, text, chars);
}

jstring JNICALL ArtNewStringUTF(JNIEnv* env, const char* bytes) {
  if (bytes != nullptr) {
    const std::string error = ArtUtfError(bytes);
    if (!error.empty()) {
      State().report("JNI DETECTED ERROR IN APPLICATION: input is not valid Modified UTF-8: " + error +
                     "\n    input: '" + EscapedBytes(bytes) + "'\n    in call to NewStringUTF");
    }
  }
  return State().next->NewStringUTF(env, bytes);
}

}  // namespace

bool ArtDialectRequested() {
  const char* dialect = std::getenv("QUORVEL_JNI_DIALECT");
  return dialect != nullptr && std::strcmp(dialect, "art") == 0;
}

ArtDialect::ArtDialect(JNIEnv* env, Report report)
    : patch(env, [env, report](JNINativeInterface_& table) {
        Installed& state = State();
        if (state.active) std::abort();  // one dialect per process
        state.active = true;
        // The patch installs its copy after this function returns, so env->functions is still the
        // previous table. Taken later, it would be the patched copy, and the replacements would
        // call themselves without end.
        state.next = env->functions;
        state.report = report;
        table.GetStringUTFChars = &ArtGetStringUTFChars;
        table.ReleaseStringUTFChars = &ArtReleaseStringUTFChars;
        table.NewStringUTF = &ArtNewStringUTF;
      }) {}

ArtDialect::~ArtDialect() { State().active = false; }

}  // namespace quorvel::jvm_test
