#pragma once
// Report texts that tests of several folders compare whole, written once.
#include <string>

namespace quorvel::report_texts {

// A type test or value edit that finds no member to work on.
inline const std::string UnableToVerify =
    "Error: unable to verify if object exists. Please check if the given name and path are correct and try "
    "again.";

}  // namespace quorvel::report_texts
