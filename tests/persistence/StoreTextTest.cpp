// The store text of exports, imports, the cloud variable and the desktop files: its layout,
// its three key arrays, the quotation marks, the derived last id, and what counts as one
// whole store text.
#include <gtest/gtest.h>

#include <string>

#include "persistence/StorageDictionary.h"

namespace glyphrun {
namespace {

using Order = StorageDictionary::ReadOrder;

// Pins down the text form of a StorageDictionary by writing stores with ToJson() and reading texts
// with FromJson(). Sample() supplies one store with strings, a number and a flag, so that each key
// array has an entry. Other tests read hand-made texts in which a listed key has no entry, a value
// has the wrong type or a quote stays open. IsCompleteStoreText() is checked apart, since
// FromJson() also accepts an empty text, which isn't a whole store.
StorageDictionary Sample() {
  StorageDictionary store;
  // Spelled out as a string because a bare literal is a pointer, which converts to bool more
  // readily than to std::u16string.
  store.Set(u"save_file_0", std::u16string(u"{save_id:0,\nuId:AB12CD}"));
  store.Set(u"save_file_last_id", 0);
  store.Set(u"note", std::u16string(u"a \"quoted\" word, and more"));
  store.Set(u"flag", true);
  return store;
}

TEST(StoreTextTest, CompactTextListsEntriesThenTheirKeysByType) {
  const std::u16string text = Sample().ToJson(true, false);
  // The quotes inside note aren't escaped, and the slot record, which opens with a brace, stands
  // without quotes although it holds a comma.
  EXPECT_EQ(text,
            u"{save_file_0:{save_id:0,\nuId:AB12CD},save_file_last_id:0,note:\"a \"quoted\" word, and more\","
            u"flag:True,STRING_KEYS:[save_file_0,note],INT_KEYS:[save_file_last_id],BOOL_KEYS:[flag]}");
  const std::u16string cloud = Sample().ToJson(true, true);
  EXPECT_EQ(cloud.find(u'"'), std::u16string::npos);
  EXPECT_NE(cloud.find(u'\u201C'), std::u16string::npos);
}

TEST(StoreTextTest, EveryMixOfQuotationMarksReadsBackTheSame) {
  StorageDictionary store;
  store.Set(u"save_file_0", std::u16string(u"{save_id:0,player_name:\"Ann, the bold\"}"));
  store.Set(u"save_file_last_id", 0);
  const std::u16string plain = store.ToJson(false, false);
  std::u16string mixed = plain;
  bool open = true;
  for (char16_t& c : mixed) {
    if (c != u'"') continue;
    // Marks turn left and right by turns, so the name gets an opening and a closing one; the comma
    // between them must not end the value.
    c = open ? u'\u201C' : u'\u201D';
    open = !open;
  }
  for (const std::u16string& text : {plain, store.ToJson(false, true), mixed}) {
    const StorageDictionary read = StorageDictionary::FromJson(text, Order::IntsFirst);
    EXPECT_EQ(read.GetString(u"save_file_0", u""), u"{save_id:0,player_name:\"Ann, the bold\"}");
    EXPECT_EQ(read.GetInt(u"save_file_last_id", -5), 0);
  }
}

TEST(StoreTextTest, AMissingLastIdIsTheHighestSlotNumber) {
  const std::u16string text =
      u"{save_file_2:{save_id:2},save_file_7:{save_id:7},STRING_KEYS:[save_file_2,save_file_7],INT_KEYS:[],"
      u"BOOL_KEYS:[]}";
  // Slots 2 and 7 give 7, the highest number and not the count of 2; the fallback 0 shows that the
  // key was really added.
  EXPECT_EQ(StorageDictionary::FromJson(text, Order::IntsFirst).GetInt(u"save_file_last_id", 0), 7);
  // The working-folder reader derives nothing.
  EXPECT_FALSE(StorageDictionary::FromJson(text, Order::StringsFirst).Has(u"save_file_last_id"));
  // No slot at all: -1.
  EXPECT_EQ(StorageDictionary::FromJson(u"", Order::IntsFirst).GetInt(u"save_file_last_id", 0), -1);
}

TEST(StoreTextTest, UnreadableValuesGiveTheirNeutralValue) {
  const StorageDictionary read = StorageDictionary::FromJson(
      u"{a:many,b:maybe,c:ok,STRING_KEYS:[c,missing],INT_KEYS:[a],BOOL_KEYS:[b]}", Order::IntsFirst);
  // The fallbacks 9 and true aren't returned: the listed keys exist, with 0 and false as their
  // values.
  EXPECT_EQ(read.GetInt(u"a", 9), 0);
  EXPECT_FALSE(read.GetBool(u"b", true));
  EXPECT_EQ(read.GetString(u"c", u""), u"ok");
  EXPECT_FALSE(read.Has(u"missing"));
  // A string whose quote never closes cannot be read at all.
  EXPECT_THROW((void)StorageDictionary::FromJson(u"{c:\"open,STRING_KEYS:[c]}", Order::IntsFirst),
               std::exception);
}

TEST(StoreTextTest, OnlyOneWholeRecordIsACompleteStoreText) {
  const std::u16string whole = Sample().ToJson(false, false);
  struct Case {
    std::u16string text;
    bool complete;
  };
  // Blank space around the record is fine, but a missing last brace or a second record isn't. The
  // text with the open quote, on which FromJson() throws, must give false here without an
  // exception.
  const Case cases[] = {
      {whole, true},
      {u"\n  " + whole + u"\n", true},
      {Sample().ToJson(true, true), true},
      {whole.substr(0, whole.size() / 2), false},
      {whole.substr(0, whole.size() - 1), false},
      {whole + u"{}", false},
      {u"", false},
      {u"garbage\x01\x02", false},
      {u"{c:\"open,STRING_KEYS:[c]}", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(StorageDictionary::IsCompleteStoreText(c.text, Order::IntsFirst), c.complete);
}

TEST(StoreTextTest, TimesUseTheInvariantFormAndUnreadableOnesAreTheZeroDate) {
  const engine::DateTime t = engine::DateTime::FromParts(2024, 6, 15, 13, 45, 0);
  EXPECT_EQ(StorageDictionary::TimeToText(t), u"06/15/2024 13:45:00");
  EXPECT_EQ(StorageDictionary::TimeFromText(u"06/15/2024 13:45:00").Ticks(), t.Ticks());
  // A word and an empty text both give ticks 0, so the caller gets a date and not an exception.
  EXPECT_EQ(StorageDictionary::TimeFromText(u"soon").Ticks(), 0);
  EXPECT_EQ(StorageDictionary::TimeFromText(u"").Ticks(), 0);
}

}  // namespace
}  // namespace glyphrun
