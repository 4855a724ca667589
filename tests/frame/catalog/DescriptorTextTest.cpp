#include <string>

#include <gtest/gtest.h>

#include "frame/descriptor/EmbeddedDescriptor.h"
#include "tools/descriptor/DescriptorTables.h"


namespace {

TEST(DescriptorText, EmbeddedTextIsTheTablesWrittenOut) {
  const std::string embedded(vantrelExtJSON, vantrelExtJSONSize);
  EXPECT_EQ(embedded, descriptor_tables::Text());
  // The header line, and nothing after the body's closing brace.
  EXPECT_EQ(embedded.substr(0, 21), "//638277494316081408\n");
  EXPECT_EQ(embedded.back(), '}');
  EXPECT_EQ(embedded.find('\n', 21), std::string::npos);
  EXPECT_EQ(vantrelExtJSONSize, 6647u);
}

}  // namespace
