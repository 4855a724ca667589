// Reads the descriptor that the loaded library embeds (its exported
// vantrelExtJSON and vantrelExtJSONSize) and answers one line per ACE:
//   "<A|C|E> <id> <parameter letters, or -> <extra>"
// with the letters T (text), I (integer), F (float) and ? (anything else);
// extra is "-" for an action, "triggered" or "plain" for a condition, and the
// return letter (T, I, F) for an expression. The runner takes every
// parameter kind from here, so it always agrees with the library it drives.
#include <dlfcn.h>
#include <jni.h>

#include <cstdint>
#include <memory>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "android/jni/LocalRef.h"
#include "frame/catalog/ParamCodes.h"

using namespace quorvel;

namespace {

using Json = nlohmann::ordered_json;

struct LibraryHandle {
  void* handle;
  ~LibraryHandle() {
    if (handle != nullptr) dlclose(handle);
  }
};

// A parameter's type name turned into its code by the library's own name
// tables (frame/catalog/ParamCodes.h), then into the letter of the kind the
// dispatcher reads that code in.
char ParamsLetter(const std::string& name) {
  bool isFloat = false;
  switch (ParamsFromName(name.c_str(), isFloat)) {
    case ParamsText:
    case ParamsFilename:
    case ParamsStringComparison: return 'T';
    case ParamsNumber:
    case ParamsNewDirection: return isFloat ? 'F' : 'I';
    case ParamsComparison:
    case ParamsUnnamedInteger: return 'I';
    default: return '?';
  }
}

char ExpParamsLetter(const std::string& name) {
  bool isFloat = false;
  switch (ExpParamsFromName(name.c_str(), isFloat)) {
    case ExpParamsText: return 'T';
    case ExpParamsNumber: return isFloat ? 'F' : 'I';
    default: return '?';
  }
}

std::string Letters(const Json& entry, char (*letter)(const std::string&)) {
  std::string letters;
  const auto params = entry.find("Parameters");
  if (params == entry.end() || !params->is_array()) return "-";
  for (const Json& param : *params) {
    const bool named = param.is_array() && !param.empty() && param[0].is_string();
    letters += named ? letter(param[0].get<std::string>()) : '?';
  }
  return letters.empty() ? "-" : letters;
}

std::string ConditionExtra(const Json& entry) {
  const auto triggered = entry.find("Triggered");
  return triggered != entry.end() && triggered->is_boolean() && triggered->get<bool>() ? "triggered" : "plain";
}

std::string ExpressionExtra(const Json& entry) {
  const auto returns = entry.find("Returns");
  const std::string name = returns != entry.end() && returns->is_string() ? returns->get<std::string>() : "";
  switch (ExpReturnTypeFromName(name.c_str())) {
    case ReturnType::Text: return "T";
    case ReturnType::Float: return "F";
    default: return "I";
  }
}

struct Kind {
  const char* list;
  char letter;
  char (*paramLetter)(const std::string&);
  std::string (*extra)(const Json&);
};
const Kind kinds[] = {
    {"Actions", 'A', &ParamsLetter, [](const Json&) { return std::string("-"); }},
    {"Conditions", 'C', &ParamsLetter, &ConditionExtra},
    {"Expressions", 'E', &ExpParamsLetter, &ExpressionExtra},
};

// The signature lines of a descriptor text; throws on a malformed one.
std::string Signatures(const std::string& text) {
  const std::size_t lineEnd = text.find('\n');
  if (text.rfind("//", 0) != 0 || lineEnd == std::string::npos) throw std::runtime_error("no header line");
  const Json root = Json::parse(text.substr(lineEnd + 1));
  if (!root.is_object() || root.empty() || !root.back().is_object()) throw std::runtime_error("no language object");
  const Json& language = root.back();
  std::ostringstream out;
  for (const Kind& kind : kinds) {
    const auto list = language.find(kind.list);
    if (list == language.end() || !list->is_array()) continue;
    for (std::size_t id = 0; id < list->size(); ++id) {
      const Json& entry = (*list)[id];
      if (!entry.is_object()) continue;
      out << kind.letter << ' ' << id << ' ' << Letters(entry, kind.paramLetter) << ' ' << kind.extra(entry)
          << '\n';
    }
  }
  return out.str();
}

void Throw(JNIEnv* env, const std::string& message) {
  LocalRef<jclass> error(env, env->FindClass("java/lang/IllegalStateException"));
  if (error.get() != nullptr) env->ThrowNew(error.get(), message.c_str());
}

jstring JNICALL Read(JNIEnv* env, jclass, jstring libraryPath) {
  const char* chars = env->GetStringUTFChars(libraryPath, nullptr);
  if (chars == nullptr) return nullptr;
  const std::string path(chars);
  env->ReleaseStringUTFChars(libraryPath, chars);

  // The library is already loaded; RTLD_NOLOAD only finds it.
  const LibraryHandle library{dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD)};
  if (library.handle == nullptr) {
    Throw(env, "the library " + path + " is not loaded");
    return nullptr;
  }
  const auto* text = static_cast<const char*>(dlsym(library.handle, "vantrelExtJSON"));
  const auto* size = static_cast<const std::uint32_t*>(dlsym(library.handle, "vantrelExtJSONSize"));
  if (text == nullptr || size == nullptr) {
    Throw(env, "the library exports no descriptor");
    return nullptr;
  }
  try {
    return env->NewStringUTF(Signatures(std::string(text, *size)).c_str());
  } catch (const std::exception& e) {
    Throw(env, std::string("the library's descriptor cannot be read: ") + e.what());
  }
  return nullptr;
}

const JNINativeMethod methods[] = {
    {const_cast<char*>("signatures"), const_cast<char*>("(Ljava/lang/String;)Ljava/lang/String;"),
     reinterpret_cast<void*>(&Read)},
};

}  // namespace

bool RegisterDescriptorNatives(JNIEnv* env) {
  LocalRef<jclass> descriptor(env, env->FindClass("runner/Descriptor"));
  return descriptor.get() != nullptr &&
         env->RegisterNatives(descriptor.get(), methods, sizeof methods / sizeof methods[0]) == 0;
}
