/*
 * Writes the training record as JSON and reads it back, checking values as they come in. The two
 * sides must use the same member names, so a name changed on one side alone loses that value on
 * the next load. Reading begins with a default record and fills it through small helpers that
 * replace unusable values, so a wrong type in one member does not spoil the rest.
 */
#include "training/TrainingRecord.h"

#include <algorithm>
#include <cmath>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace training {
namespace {

using Writer = rapidjson::Writer<rapidjson::StringBuffer>;
using Value = rapidjson::Value;

constexpr double kMaxRating = 4000;
constexpr double kMaxDeviation = 350;
constexpr int kMaxCount = 1000000;
// A FEN or move text longer than this is damage, not a position.
constexpr std::size_t kMaxText = 200;

void putString(Writer& w, const char* key, const std::string& value) {
    w.Key(key);
    w.String(value.data(), static_cast<rapidjson::SizeType>(value.size()));
}

void putInt(Writer& w, const char* key, int value) {
    w.Key(key);
    w.Int(value);
}

void putPractice(Writer& w, const PracticePosition& p) {
    w.StartObject();
    putString(w, "fen", p.fen);
    putString(w, "played", p.played);
    putString(w, "best", p.best);
    w.Key("bestWin");
    w.Double(p.bestWin);
    putString(w, "game", p.game);
    putString(w, "move", p.moveLabel);
    w.Key("solved");
    w.Bool(p.solved);
    w.Key("tried");
    w.Bool(p.tried);
    w.EndObject();
}

// The pointer leads into the document, so it is valid only while that document lives unchanged.
const Value* member(const Value& object, const char* key) {
    auto it = object.FindMember(key);
    return it == object.MemberEnd() ? nullptr : &it->value;
}

// Both ends of the range are allowed, and a value outside gives the fallback instead of the
// nearest limit: a rating of 4500 reads as the first-run rating, not 4000.
double number(const Value& object, const char* key, double low, double high, double fallback) {
    const Value* v = member(object, key);
    if (!v || !v->IsNumber()) return fallback;
    const double d = v->GetDouble();
    return std::isfinite(d) && d >= low && d <= high ? d : fallback;
}

// Fractions are cut off, so 7.9 reads 7; a negative number or one over a million reads 0.
int count(const Value& object, const char* key) {
    return static_cast<int>(number(object, key, 0, kMaxCount, 0));
}

// The limit is in bytes. Text over it comes back empty, which makes readPractice drop the position
// when it is the FEN or a move, but only blanks the game name or label.
std::string text(const Value& object, const char* key) {
    const Value* v = member(object, key);
    if (!v || !v->IsString() || v->GetStringLength() > kMaxText) return {};
    return {v->GetString(), v->GetStringLength()};
}

// Anything but a JSON true, the number 1 included, reads as false.
bool flag(const Value& object, const char* key) {
    const Value* v = member(object, key);
    return v && v->IsTrue();
}

void readHistory(const Value& object, TrainingRecord& record) {
    const Value* list = member(object, "history");
    if (!list || !list->IsArray()) return;
    for (const Value& v : list->GetArray()) {
        if (!v.IsNumber() || !std::isfinite(v.GetDouble())) continue;
        const double d = v.GetDouble();
        if (d >= 0 && d <= kMaxRating) record.history.push_back(static_cast<int>(d));
    }
    // The newest are at the end, so the front goes: of 1200 entries the first 200 are erased.
    if (record.history.size() > kMaxHistory)
        record.history.erase(record.history.begin(),
                             record.history.end() - static_cast<long>(kMaxHistory));
}

void readPractice(const Value& object, TrainingRecord& record) {
    const Value* list = member(object, "practice");
    if (!list || !list->IsArray()) return;
    for (const Value& v : list->GetArray()) {
        // Only stored positions count towards the limit; broken entries before them take no place.
        if (!v.IsObject() || record.practice.size() >= kMaxPractice) continue;
        PracticePosition p;
        p.fen = text(v, "fen");
        p.played = text(v, "played");
        p.best = text(v, "best");
        p.bestWin = number(v, "bestWin", 0, 100, 50);
        p.game = text(v, "game");
        p.moveLabel = text(v, "move");
        p.solved = flag(v, "solved");
        p.tried = flag(v, "tried");
        // A position without its FEN or moves cannot be played; it is dropped.
        if (!p.fen.empty() && !p.played.empty() && !p.best.empty())
            record.practice.push_back(std::move(p));
    }
}

} // namespace

// The same record must give the same text: UserDataController compares this with the text of a
// default record to decide whether to write the member.
std::string trainingToJson(const TrainingRecord& record) {
    rapidjson::StringBuffer buffer;
    Writer w(buffer);
    w.StartObject();
    w.Key("rating");
    w.Double(record.rating.rating);
    w.Key("deviation");
    w.Double(record.rating.deviation);
    w.Key("volatility");
    w.Double(record.rating.volatility);
    w.Key("history");
    w.StartArray();
    for (int r : record.history)
        w.Int(r);
    w.EndArray();
    putInt(w, "streak", record.streak);
    putInt(w, "bestStreak", record.bestStreak);
    putInt(w, "streakPuzzle", record.streakPuzzle);
    putInt(w, "streakRuns", record.streakRuns);
    putInt(w, "dailySolvedDay", record.dailySolvedDay);
    w.Key("practice");
    w.StartArray();
    for (const PracticePosition& p : record.practice)
        putPractice(w, p);
    w.EndArray();
    w.EndObject();
    return {buffer.GetString(), buffer.GetSize()};
}

TrainingRecord trainingFromJson(const std::string& json) {
    TrainingRecord record;
    rapidjson::Document doc;
    // The iterative parser does not recurse, so deeply nested text cannot exhaust the call stack.
    doc.Parse<rapidjson::kParseIterativeFlag>(json.data(), json.size());
    if (doc.HasParseError() || !doc.IsObject()) return record;
    const Glicko2Rating first;
    record.rating.rating = number(doc, "rating", 0, kMaxRating, first.rating);
    record.rating.deviation = number(doc, "deviation", 1, kMaxDeviation, first.deviation);
    record.rating.volatility = number(doc, "volatility", 0.0001, 1, first.volatility);
    readHistory(doc, record);
    record.streak = count(doc, "streak");
    // The best is never below the current run: streak 12 with bestStreak 9 reads as 12.
    record.bestStreak = std::max(count(doc, "bestStreak"), record.streak);
    record.streakPuzzle = count(doc, "streakPuzzle");
    record.streakRuns = count(doc, "streakRuns");
    record.dailySolvedDay = static_cast<int>(number(doc, "dailySolvedDay", 0, 10000000, 0));
    readPractice(doc, record);
    return record;
}

} // namespace training
