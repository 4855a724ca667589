// CopyString: the process-wide buffer expression texts are returned in.
// Texts of up to 1022 characters use the static buffer, longer ones a heap
// buffer kept between calls; the empty text touches neither.
#include <gtest/gtest.h>

#include <string>

#include "frame/Runtime.h"
#include "host/headless/Headless.h"

namespace {

class CopyStringTest : public ::testing::Test {
 protected:
  Oskel::Runtime runtime{headless::Functions(), nullptr};
};

TEST_F(CopyStringTest, ShortTextsShareTheStaticBufferAndLongOnesTheHeap) {
  const char* first = runtime.CopyString("first");
  const char* second = runtime.CopyString("second");
  EXPECT_EQ(first, second);
  EXPECT_STREQ(first, "second");

  const std::string limit(1022, 'a');
  const std::string over(1023, 'b');
  EXPECT_EQ(runtime.CopyString(limit.c_str()), first);
  const char* heap = runtime.CopyString(over.c_str());
  EXPECT_NE(heap, first);
  EXPECT_EQ(heap, over);
  EXPECT_EQ(std::string(first), limit);  // the static buffer kept its text
}

TEST_F(CopyStringTest, EmptyTextLeavesBothBuffersAlone) {
  const char* shortCopy = runtime.CopyString("kept");
  const std::string longText(2000, 'x');
  const char* longCopy = runtime.CopyString(longText.c_str());
  const char* empty = runtime.CopyString("");
  EXPECT_STREQ(empty, "");
  EXPECT_EQ(runtime.CopyString(""), empty);
  EXPECT_EQ(runtime.CopyString(nullptr), empty);
  EXPECT_STREQ(shortCopy, "kept");
  EXPECT_EQ(longCopy, longText);
}

TEST_F(CopyStringTest, CopyingABuffersOwnTextKeepsIt) {
  const char* shortCopy = runtime.CopyString("again");
  EXPECT_STREQ(runtime.CopyString(shortCopy), "again");
  EXPECT_STREQ(runtime.CopyString(shortCopy + 2), "ain");

  const std::string longText = std::string(1500, 'y') + "end";
  const char* longCopy = runtime.CopyString(longText.c_str());
  EXPECT_EQ(runtime.CopyString(longCopy), longText);
  EXPECT_EQ(runtime.CopyString(longCopy + 3), longText.substr(3));
}

}  // namespace
