// Numbers typed by a person or stored in a file: the whole text is the number, or there is none.
#include "platform/text/ParseNumber.h"

#include <gtest/gtest.h>

#include <cstdint>

using engine::ParseNumber;

TEST(ParseNumberTest, OnlyAWholeTextThatFitsIsANumber) {
    EXPECT_EQ(ParseNumber<int>("42"), 42);
    EXPECT_EQ(ParseNumber<int>("-7"), -7);
    EXPECT_EQ(ParseNumber<uint32_t>("4294967295"), 4294967295u);
    EXPECT_EQ(ParseNumber<float>("0.5"), 0.5f);
    EXPECT_EQ(ParseNumber<float>("-15"), -15.f);
    for (const char* text : {"", " 1", "1 ", "+1", "1x", "ten", "0x10", "2147483648"})
        EXPECT_FALSE(ParseNumber<int>(text).has_value()) << '"' << text << '"';
    EXPECT_FALSE(ParseNumber<uint32_t>("-1").has_value());
    EXPECT_FALSE(ParseNumber<uint32_t>("4294967296").has_value());
    for (const char* text : {"inf", "nan", "1e99", "1.5.2", ""})
        EXPECT_FALSE(ParseNumber<float>(text).has_value()) << '"' << text << '"';
}
