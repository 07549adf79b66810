// SPDX-License-Identifier: MIT
#include "line_editor/terminal/cursor_request.h"

#include <gtest/gtest.h>

namespace zorva {
namespace {

using Clock = CursorRequest::Clock;
using Kind = TerminalAnswer::Kind;

const TerminalAnswer attributes{Kind::DeviceAttributes, {}};

TerminalAnswer place(int row, int column) { return {Kind::CursorPosition, {row, column}}; }

TEST(CursorRequestTest, AnAnswerComesBackWithItsTag) {
    CursorRequest request;
    EXPECT_TRUE(request.may_ask());
    request.sent(Clock::now(), 7);
    EXPECT_TRUE(request.waiting());
    EXPECT_FALSE(request.may_ask());
    const std::optional<CursorRequest::Answered> answered = request.take(place(3, 4));
    ASSERT_TRUE(answered);
    EXPECT_EQ(answered->cursor, (CursorAnswer{3, 4}));
    EXPECT_EQ(answered->tag, 7U);
    EXPECT_FALSE(request.waiting());
    EXPECT_EQ(request.take(attributes), std::nullopt);
    EXPECT_TRUE(request.may_ask());
}

TEST(CursorRequestTest, OnlyTheNewestRequestIsAnswered) {
    CursorRequest request;
    request.sent(Clock::now(), 1);
    request.sent(Clock::now(), std::nullopt);
    EXPECT_EQ(request.take(place(1, 1)), std::nullopt);
    EXPECT_EQ(request.take(attributes), std::nullopt);
    EXPECT_TRUE(request.waiting());
    const std::optional<CursorRequest::Answered> answered = request.take(place(2, 2));
    ASSERT_TRUE(answered);
    EXPECT_EQ(answered->tag, std::nullopt);
}

// Attributes before the place: the terminal does not tell where its cursor is, and is not
// waited for or asked again.
TEST(CursorRequestTest, AttributesFirstMeanNoPlaceIsComing) {
    CursorRequest request;
    const Clock::time_point now = Clock::now();
    request.sent(now, 1);
    EXPECT_FALSE(request.unanswered(now));
    EXPECT_EQ(request.take(attributes), std::nullopt);
    EXPECT_FALSE(request.waiting());
    EXPECT_FALSE(request.may_ask());
    EXPECT_TRUE(request.unanswered(now));
}

// A terminal that tells the place and never its attributes is asked and answered as before.
TEST(CursorRequestTest, ATerminalWithoutAttributesIsStillAnswered) {
    CursorRequest request;
    for (int n = 0; n < 3; ++n) {
        request.sent(Clock::now(), n);
        const std::optional<CursorRequest::Answered> answered = request.take(place(n, 0));
        ASSERT_TRUE(answered);
        EXPECT_EQ(answered->tag, static_cast<unsigned long>(n));
    }
    EXPECT_TRUE(request.may_ask());
}

// With no answer at all, the wait ends: briefly before the terminal has ever answered, long
// enough for a slow link once it has.
TEST(CursorRequestTest, ASilentTerminalIsGivenUpOn) {
    CursorRequest request;
    const Clock::time_point start = Clock::now();
    request.sent(start, 1);
    EXPECT_FALSE(request.unanswered(start + std::chrono::milliseconds(100)));
    EXPECT_TRUE(request.unanswered(start + std::chrono::milliseconds(200)));
    request.take(place(0, 0));
    request.sent(start, 2);
    EXPECT_FALSE(request.unanswered(start + std::chrono::milliseconds(1000)));
    EXPECT_TRUE(request.unanswered(start + std::chrono::milliseconds(2500)));
}

}  // namespace
}  // namespace zorva
