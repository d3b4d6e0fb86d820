#include "user/UserRecordReader.h"

#include <cmath>
#include <cstdint>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <string>

struct UserRecordReader::Impl {
    std::string text;
    rapidjson::Document doc;
    const rapidjson::Value* member(const char* key) const {
        if (!doc.IsObject()) return nullptr;
        auto it = doc.FindMember(key);
        return it == doc.MemberEnd() ? nullptr : &it->value;
    }
};

UserRecordReader::UserRecordReader(std::string text) : impl_(std::make_unique<Impl>()) {
    impl_->text = std::move(text);
    rapidjson::Document& doc = impl_->doc;
    // Iterative parsing: a deeply nested record must not exhaust the stack. In place only where
    // the text holds no NUL, since that parse ends at the first one.
    if (impl_->text.find('\0') == std::string::npos)
        doc.ParseInsitu<rapidjson::kParseIterativeFlag>(impl_->text.data());
    else
        doc.Parse<rapidjson::kParseIterativeFlag>(impl_->text.data(), impl_->text.size());
    if (impl_->doc.HasParseError()) impl_->doc.SetNull();
}

UserRecordReader::~UserRecordReader() = default;

bool UserRecordReader::isObject() const {
    return impl_->doc.IsObject();
}

bool UserRecordReader::boolean(const char* key) const {
    const rapidjson::Value* v = impl_->member(key);
    return v && v->IsTrue();
}

int UserRecordReader::number(const char* key) const {
    const rapidjson::Value* v = impl_->member(key);
    if (!v || !v->IsNumber()) return 0;
    uint64_t bits = 0;
    if (v->IsUint64())
        bits = v->GetUint64();
    else if (v->IsInt64())
        bits = static_cast<uint64_t>(v->GetInt64());
    else {
        double d = v->GetDouble();
        if (!std::isfinite(d) || std::fabs(d) >= 9.2e18) return 0;
        bits = static_cast<uint64_t>(static_cast<int64_t>(d));
    }
    return static_cast<int>(static_cast<uint32_t>(bits));
}

std::string UserRecordReader::string(const char* key) const {
    const rapidjson::Value* v = impl_->member(key);
    if (!v || !v->IsString()) return {};
    return std::string(v->GetString(), v->GetStringLength());
}

std::string UserRecordReader::json(const char* key) const {
    const rapidjson::Value* v = impl_->member(key);
    if (!v) return {};
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    v->Accept(writer);
    return {buffer.GetString(), buffer.GetSize()};
}
