// Making the Java stand-ins and reading what they recorded.
#include <gtest/gtest.h>

#include "tests/android/vm/Jvm.h"


namespace quorvel::jvm_test {
namespace {

// Boxes one parameter value as the Java object the stand-ins expect.
struct Boxer {
  // std::visit picks the overload by the type the Value holds. A string is converted from UTF-8,
  // while a u16string is passed on unit by unit, so a test can send text that UTF-8 cannot
  // express. Each non-null result is a new local reference that the caller must delete.
  Jvm& jvm;
  JNIEnv* env;
  jobject operator()(std::nullptr_t) const { return nullptr; }
  jobject operator()(const std::string& text) const { return jvm.NewString(ToUtf16(text)); }
  jobject operator()(const std::u16string& text) const { return jvm.NewString(text); }
  jobject operator()(int value) const { return Box("java/lang/Integer", "(I)Ljava/lang/Integer;", value); }
  jobject operator()(float value) const {
    jclass type = env->FindClass("java/lang/Float");
    // A float passed through C varargs is promoted to double, and JNI reads an F parameter from
    // varargs as a double; the cast spells that out. The Java method still receives a float.
    jobject boxed = env->CallStaticObjectMethod(type, env->GetStaticMethodID(type, "valueOf", "(F)Ljava/lang/Float;"),
                                                static_cast<jdouble>(value));
    jvm.CheckJava("Float.valueOf");
    env->DeleteLocalRef(type);
    return boxed;
  }
  jobject Box(const char* className, const char* signature, jint value) const {
    jclass type = env->FindClass(className);
    jobject boxed = env->CallStaticObjectMethod(type, env->GetStaticMethodID(type, "valueOf", signature), value);
    jvm.CheckJava("Integer.valueOf");
    env->DeleteLocalRef(type);
    return boxed;
  }
};

}  // namespace

// Builds an Object[] with one element for each parameter, in the same order, so the Java side can
// address them by index. An empty vector gives an array of length 0, not null.
jobjectArray Jvm::ToObjectArray(const std::vector<Value>& params) {
  jclass object = env->FindClass("java/lang/Object");
  jobjectArray array = env->NewObjectArray(static_cast<jsize>(params.size()), object, nullptr);
  env->DeleteLocalRef(object);
  for (std::size_t i = 0; i < params.size(); ++i) {
    jobject boxed = std::visit(Boxer{*this, env}, params[i]);
    env->SetObjectArrayElement(array, static_cast<jsize>(i), boxed);
    // The array now holds the object itself, so the local reference can go at once; otherwise a
    // long parameter list would pile up references in the caller's frame. A null parameter has
    // none to delete.
    if (boxed != nullptr) env->DeleteLocalRef(boxed);
  }
  return array;
}

// Shared by the action, condition and expression makers, whose classes must each have a
// constructor taking a single Object[]. A missing class fails the test and gives null, so callers
// can receive null here.
jobject Jvm::NewEvent(const char* className, const std::vector<Value>& params) {
  jclass type = FindClass(className);
  if (type == nullptr) {
    ADD_FAILURE() << className << " is not on the class path";
    return nullptr;
  }
  jobjectArray values = ToObjectArray(params);
  // The Object[] is passed as one argument, matching the single array parameter in the signature;
  // it is not spread over several.
  jobject made = env->NewObject(type, env->GetMethodID(type, "<init>", "([Ljava/lang/Object;)V"), values);
  CheckJava(className);
  env->DeleteLocalRef(values);
  env->DeleteLocalRef(type);
  return made;
}

jobject Jvm::NewAction(const std::vector<Value>& params) { return NewEvent("Actions/CActExtension", params); }
jobject Jvm::NewCondition(const std::vector<Value>& params) { return NewEvent("Conditions/CCndExtension", params); }
jobject Jvm::NewExpression(const std::vector<Value>& params) {
  return NewEvent("Expressions/CNativeExpInstance", params);
}

jobject Jvm::NewWrapper() {
  jclass type = WrapperClass();
  if (type == nullptr) {
    ADD_FAILURE() << "no wrapper class on the class path";
    return nullptr;
  }
  jobject made = env->NewObject(type, env->GetMethodID(type, "<init>", "()V"));
  CheckJava("the wrapper's constructor");
  env->DeleteLocalRef(type);
  return made;
}

// Reads the field afresh on each call and returns a new local reference, which the caller owns.
// The type in the signature must be the field's declared type, since JNI looks a field up by both
// name and type.
jobject Jvm::Ho(jobject wrapper) {
  jclass type = env->GetObjectClass(wrapper);
  jobject ho = env->GetObjectField(wrapper, env->GetFieldID(type, "ho", "LObjects/CExtension;"));
  env->DeleteLocalRef(type);
  return ho;
}

jobject Jvm::Rh(jobject wrapper) {
  jclass type = env->GetObjectClass(wrapper);
  jobject rh = env->GetObjectField(wrapper, env->GetFieldID(type, "rh", "LRunLoop/CRun;"));
  env->DeleteLocalRef(type);
  return rh;
}

// Calls a no-argument method returning String[] and copies the result into C++ strings. A missing
// method or a null array gives an empty vector, the same as an empty array; only the missing
// method, or an exception thrown by the call, also fails the test.
std::vector<std::string> Jvm::StringArray(jobject target, const char* name) {
  std::vector<std::string> out;
  jmethodID method = Method(target, name, "()[Ljava/lang/String;");
  if (method == nullptr) return out;
  auto array = static_cast<jobjectArray>(env->CallObjectMethod(target, method));
  CheckJava(name);
  if (array == nullptr) return out;
  for (jsize i = 0, n = env->GetArrayLength(array); i < n; ++i) {
    auto item = static_cast<jstring>(env->GetObjectArrayElement(array, i));
    // Utf16 turns null into an empty string, so a null element still takes its place and later
    // entries keep their index.
    out.push_back(ToUtf8(Utf16(item)));
    if (item != nullptr) env->DeleteLocalRef(item);
  }
  env->DeleteLocalRef(array);
  return out;
}

std::vector<std::string> Jvm::Reads(jobject eventOrExpression) { return StringArray(eventOrExpression, "readLog"); }
std::vector<std::string> Jvm::Calls(jobject wrapperOrHo) { return StringArray(wrapperOrHo, "callLog"); }

std::vector<int> Jvm::Events(jobject ho) {
  std::vector<int> out;
  jmethodID method = Method(ho, "eventIds", "()[I");
  if (method == nullptr) return out;
  auto array = static_cast<jintArray>(env->CallObjectMethod(ho, method));
  CheckJava("eventIds");
  // GetIntArrayRegion writes into memory the caller provides, so the vector needs its full size
  // before the copy.
  out.resize(static_cast<std::size_t>(env->GetArrayLength(array)));
  env->GetIntArrayRegion(array, 0, static_cast<jsize>(out.size()), out.data());
  env->DeleteLocalRef(array);
  return out;
}

// Reads the expression's three result fields and sorts the value by its runtime class, not by the
// kind text. An Integer 7 sets intValue to 7 and leaves floatValue and text at their defaults,
// while `kind` and `count` are copied whatever the value is.
ExpressionResult Jvm::Result(jobject expression) {
  ExpressionResult out;
  jclass type = env->GetObjectClass(expression);
  auto kind = static_cast<jstring>(
      env->GetObjectField(expression, env->GetFieldID(type, "resultKind", "Ljava/lang/String;")));
  out.kind = ToUtf8(Utf16(kind));
  out.count = env->GetIntField(expression, env->GetFieldID(type, "resultsSet", "I"));
  jobject value = env->GetObjectField(expression, env->GetFieldID(type, "result", "Ljava/lang/Object;"));
  jclass integer = env->FindClass("java/lang/Integer");
  jclass floating = env->FindClass("java/lang/Float");
  if (value == nullptr) {
    // A null value has two meanings, told apart by the kind: with "string" a null text was set,
    // and with an empty kind no result was set, so nullText stays false.
    out.nullText = out.kind == "string";
  } else if (env->IsInstanceOf(value, integer)) {
    out.intValue = env->CallIntMethod(value, env->GetMethodID(integer, "intValue", "()I"));
    CheckJava("Integer.intValue");
  } else if (env->IsInstanceOf(value, floating)) {
    out.floatValue = env->CallFloatMethod(value, env->GetMethodID(floating, "floatValue", "()F"));
    CheckJava("Float.floatValue");
  } else {
    // Whatever is neither Integer nor Float is taken to be a String; the cast does not check this,
    // so the Java field must hold nothing else.
    out.text = Utf16(static_cast<jstring>(value));
  }
  // The casts give the list one element type, jobject, which the loop needs in order to deduce it.
  // `kind` and `value` may be null and are skipped.
  for (jobject local : {static_cast<jobject>(kind), value, static_cast<jobject>(integer),
                        static_cast<jobject>(floating), static_cast<jobject>(type)}) {
    if (local != nullptr) env->DeleteLocalRef(local);
  }
  return out;
}

// Walks the static `shown` list of the Toast class in list order and copies each text and
// duration. Without a Toast class on the class path the result is empty and the test does not
// fail.
std::vector<ToastShown> Jvm::Toasts() {
  std::vector<ToastShown> out;
  jclass toast = FindClass("android/widget/Toast");
  if (toast == nullptr) return out;
  jfieldID listField = env->GetStaticFieldID(toast, "shown", "Ljava/util/List;");
  jfieldID textField = env->GetFieldID(toast, "text", "Ljava/lang/String;");
  jfieldID durationField = env->GetFieldID(toast, "duration", "I");
  jobject list = env->GetStaticObjectField(toast, listField);
  jclass listType = env->FindClass("java/util/List");
  jmethodID size = env->GetMethodID(listType, "size", "()I");
  // Looked up on the List interface, so the calls work whatever class implements the list.
  jmethodID get = env->GetMethodID(listType, "get", "(I)Ljava/lang/Object;");
  const jint count = env->CallIntMethod(list, size);
  CheckJava("Toast.shown.size");
  for (jint i = 0; i < count; ++i) {
    jobject shown = env->CallObjectMethod(list, get, i);
    CheckJava("Toast.shown.get");
    auto text = static_cast<jstring>(env->GetObjectField(shown, textField));
    out.push_back({Utf16(text), env->GetIntField(shown, durationField)});
    // Released in every round, so the number of live local references does not grow with the
    // number of toasts; the text was already copied by Utf16.
    if (text != nullptr) env->DeleteLocalRef(text);
    env->DeleteLocalRef(shown);
  }
  CheckJava("reading the toasts");
  env->DeleteLocalRef(listType);
  env->DeleteLocalRef(list);
  env->DeleteLocalRef(toast);
  return out;
}

}  // namespace quorvel::jvm_test
