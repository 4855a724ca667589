// CopyString: the process-wide buffer expression texts are returned in.
// Texts of up to 1022 characters use the static buffer, longer ones a heap
// buffer kept between calls; the empty text touches neither. A heap buffer
// grown by one huge text is given back once a much shorter one follows. A
// text handed over whole (AdoptString) is returned in its own storage.
#include <malloc.h>

#include <gtest/gtest.h>

#include <string>

#include "platform/Runtime.h"
#include "host/headless/Headless.h"
#include "tests/support/HeapBytes.h"

using namespace quorvel;

namespace {

class CopyStringTest : public ::testing::Test {
 protected:
  Oskel::Runtime runtime{nullptr};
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

// After an 8 MiB text, a shorter heap text is returned in a buffer of about
// its own size, also when it is a piece of the big text itself; a short text
// frees the big buffer. Ordinary texts keep reusing one heap buffer.
TEST_F(CopyStringTest, AHugeTextsBufferIsGivenBackForMuchShorterOnes) {
  const std::string huge = std::string(8u << 20, 'h') + std::string(3000, 't') + "end";
  const auto capacity = [](const char* copy) { return malloc_usable_size(const_cast<char*>(copy)); };

  const char* hugeCopy = runtime.CopyString(huge.c_str());
  ASSERT_GE(capacity(hugeCopy), huge.size() + 1);
  const std::string tail = huge.substr(huge.size() - 3003);
  const char* tailCopy = runtime.CopyString(hugeCopy + huge.size() - 3003);  // the buffer's own text
  EXPECT_EQ(tailCopy, tail);
  EXPECT_LT(capacity(tailCopy), std::size_t{64} << 10);

  const std::size_t before = heap::AllocatedBytes();
  runtime.CopyString(huge.c_str());
  EXPECT_GE(heap::AllocatedBytes(), before + (8u << 20));
  const char* end = runtime.CopyString(runtime.CopyString(huge.c_str()) + huge.size() - 3);
  EXPECT_STREQ(end, "end");
  EXPECT_LT(heap::AllocatedBytes(), before + (64u << 10));

  const std::string ordinary(40000, 'o');
  const char* first = runtime.CopyString(ordinary.c_str());
  EXPECT_EQ(runtime.CopyString(tail.c_str()), first);
  EXPECT_EQ(runtime.CopyString(ordinary.c_str()), first);
}

// An adopted text is returned in its own storage; a short one goes to the
// static buffer as a copy would. Handing the adopted result back keeps the
// text, and the adopted storage is given back by the next result.
TEST_F(CopyStringTest, AnAdoptedTextIsReturnedWithoutACopyUntilTheNextResult) {
  const char* shortCopy = runtime.AdoptString(std::string("short"));
  EXPECT_EQ(shortCopy, runtime.CopyString("x"));
  EXPECT_EQ(runtime.AdoptString(std::string()), runtime.CopyString(""));

  std::string big = std::string(4u << 20, 'a') + "end";
  const char* storage = big.data();
  const char* adopted = runtime.AdoptString(std::move(big));
  EXPECT_EQ(adopted, storage);
  EXPECT_EQ(std::string(adopted).size(), (4u << 20) + 3);

  const char* again = runtime.CopyString(adopted + 1);  // its own text, handed back
  EXPECT_EQ(std::string(again), std::string((4u << 20) - 1, 'a') + "end");
  const std::size_t before = heap::AllocatedBytes();
  EXPECT_STREQ(runtime.AdoptString(std::string(again + (4u << 20) - 3)), "aaend");
  EXPECT_LT(heap::AllocatedBytes() + (3u << 20), before);  // the big texts are given back
}

}  // namespace
