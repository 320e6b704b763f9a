/*
 * Turns a JSON settings file into a ServiceSettings value in which whatever is absent or wrong
 * keeps its built-in default. Load checks that the file exists and is not too large, Parse turns
 * the text into a JSON tree, and ReadAll walks that tree through nested Section objects that check
 * each value before storing it. Problems are logged and not thrown, so a bad entry costs just
 * itself, while a bad file costs all its settings. One shared instance holds the settings of the
 * run; loading does not change it, which takes a separate SetCurrent call.
 */
#include "services/ServiceSettings.h"

#include <cctype>
#include <cstdlib>
#include <functional>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/Device.h"
#include "engine/FileSystem.h"
#include "engine/Log.h"

namespace brindlex {

namespace {

using Json = nlohmann::json;

// 262144 bytes; Load refuses a larger file as a whole.
constexpr std::size_t kMaxSettingsBytes = 256 * 1024;

// Made on the first call with the built-in defaults, so Current() has something to return before
// SetCurrent was called, even during static initialisation.
ServiceSettings& Run() {
    static ServiceSettings settings;
    return settings;
}

// The characters are read as unsigned char because isxdigit has undefined behaviour for negative
// values, which a plain char above 127 can be.
bool IsHex32(const std::string& s) {
    if (s.size() != 32) return false;
    for (unsigned char c : s)
        if (!std::isxdigit(c)) return false;
    return true;
}

bool IsWebAddress(const std::string& s) { return engine::Device::IsHttpAddress(s); }

// Checks the form alone: "USD" passes, "usd" and "US" do not, and three capitals that name no
// currency pass too.
bool IsCurrencyCode(const std::string& s) {
    if (s.size() != 3) return false;
    for (unsigned char c : s)
        if (c < 'A' || c > 'Z') return false;
    return true;
}

// Reads one JSON object into fields that keep their defaults unless the value
// is right. Problems name the file, the key path and what was expected; values
// are never written out, since ids and tokens are secrets.
class Section {
public:
    // The JSON object and the file name are held by reference, so both must outlive the Section,
    // including its destructor.
    Section(const Json& object, std::string path, const std::string& file)
        : mObject(object), mPath(std::move(path)), mFile(file) {}

    // Unknown keys can be told only after all reads, so the check waits for the end of the
    // Section's life. A field that is no longer asked for therefore starts to show up as unknown.
    ~Section() {
        for (const auto& [key, value] : mObject.items())
            if (!mKnown.count(key))
                engine::Log::Warning("settings ", mFile, ": unknown key \"", Key(key), "\" ignored");
    }

    void String(const char* key, std::string& out, const std::function<bool(const std::string&)>& ok = nullptr,
                const char* expected = "a string") {
        const Json* v = Find(key);
        if (!v) return;
        // The type is tested first, because get<std::string>() throws on any other type. On
        // refusal the method leaves before the assignment, so the caller's default stays.
        if (!v->is_string() || (ok && !ok(v->get<std::string>()))) return Wrong(key, expected);
        out = v->get<std::string>();
    }

    void Bool(const char* key, bool& out) {
        const Json* v = Find(key);
        if (!v) return;
        if (!v->is_boolean()) return Wrong(key, "true or false");
        out = v->get<bool>();
    }

    void Number(const char* key, double& out, double min, double max, const char* expected) {
        const Json* v = Find(key);
        if (!v) return;
        if (!v->is_number()) return Wrong(key, expected);
        const double d = v->get<double>();
        // Both ends are allowed. Written as a negated range test, it would refuse a NaN too, which
        // two separate comparisons would let through.
        if (!(d >= min && d <= max)) return Wrong(key, expected);
        out = d;
    }

    void Int(const char* key, int& out, int min, int max, const char* expected) {
        const Json* v = Find(key);
        if (!v) return;
        // A number written with a fraction part is refused even if it is whole: 10 is accepted,
        // 10.0 is not.
        if (!v->is_number_integer()) return Wrong(key, expected);
        // An unsigned value beyond the long long range comes out negative here, and the minimums
        // in use, 0 and 1, then refuse it.
        const auto i = v->get<long long>();
        // Compared before narrowing, since 4294967297 cast to int first would turn into 1 and
        // pass.
        if (i < min || i > max) return Wrong(key, expected);
        out = static_cast<int>(i);
    }

    void Byte(const char* key, unsigned char& out) {
        // Starts from the present value, so when Int refuses the entry the same number is written
        // back. 256 is refused and does not wrap round to 0.
        int value = out;
        Int(key, value, 0, 255, "an integer from 0 to 255");
        out = static_cast<unsigned char>(value);
    }

    // A list of strings, each passing `ok`; `count` 0 allows any length.
    void Strings(const char* key, std::vector<std::string>& out, std::size_t count,
                 const std::function<bool(const std::string&)>& ok, const char* expected) {
        const Json* v = Find(key);
        if (!v) return;
        if (!v->is_array() || (count != 0 && v->size() != count)) return Wrong(key, expected);
        // Collected aside and moved over at the end, so the list is replaced whole or not at all:
        // if the third of four entries is wrong, the caller keeps its old list and gets no
        // mixture.
        std::vector<std::string> values;
        for (const auto& item : *v) {
            if (!item.is_string() || (ok && !ok(item.get<std::string>()))) return Wrong(key, expected);
            values.push_back(item.get<std::string>());
        }
        out = std::move(values);
    }

    template <std::size_t N>
    void Strings(const char* key, std::array<std::string, N>& out, const char* expected,
                 const std::function<bool(const std::string&)>& ok = nullptr) {
        // Seeded with the present values, so the vector has N entries whether the other overload
        // replaces it or refuses the entry, and the copy loop below stays within bounds.
        std::vector<std::string> values(out.begin(), out.end());
        Strings(key, values, N, ok, expected);
        for (std::size_t i = 0; i < N; ++i) out[i] = values[i];
    }

    // A nested object; absent: nothing read. Not an object: logged, nothing read.
    void Object(const char* key, const std::function<void(Section&)>& read) {
        const Json* v = Find(key);
        if (!v) return;
        if (!v->is_object()) return Wrong(key, "an object");
        // The path grows with each level, so a bad "currency" inside "store" is reported as
        // "store.currency". The inner Section ends with this method, and its unknown keys are
        // logged then, ahead of those of the outer one.
        Section inner(*v, Key(key), mFile);
        read(inner);
    }

private:
    const Json* Find(const char* key) {
        // Noted before the lookup, so a key with a wrong value gets the warning from Wrong and not
        // a second one as unknown.
        mKnown.insert(key);
        auto it = mObject.find(key);
        // The pointer leads into the parsed tree and is good only as long as that tree lives.
        return it == mObject.end() ? nullptr : &*it;
    }

    std::string Key(const std::string& key) const { return mPath.empty() ? key : mPath + "." + key; }

    void Wrong(const char* key, const char* expected) {
        engine::Log::Warning("settings ", mFile, ": \"", Key(key), "\" should be ", expected,
                             "; the built-in value is used");
    }

    const Json& mObject;
    std::string mPath;
    const std::string& mFile;
    // Keys that were asked for, present or not; the destructor compares the object with this set.
    std::set<std::string> mKnown;
};

// The one place that ties key names to fields. A new setting needs a line here, or its key is
// reported as unknown and its field keeps the default. The lengths in the expected texts are
// written by hand and have to follow the array sizes and kAchievementIdCount.
void ReadAll(Section& root, ServiceSettings& s) {
    const auto nonEmpty = [](const std::string& v) { return !v.empty(); };
    // An empty string passes here, so a file can blank out an address that has a built-in value.
    const auto addressOrEmpty = [](const std::string& v) { return v.empty() || IsWebAddress(v); };
    const auto webAddress = [](const std::string& v) { return IsWebAddress(v); };

    root.Object("ads", [&](Section& a) {
        a.String("appId", s.ads.appId, nonEmpty, "a non-empty string");
        a.String("rewardedUnitId", s.ads.rewardedUnitId, nonEmpty, "a non-empty string");
        // The count of 0 accepts a list of any length, an empty one included.
        a.Strings("testDevices", s.ads.testDevices, 0, IsHex32, "a list of 32-hex-digit strings");
    });
    root.Object("store", [&](Section& st) {
        st.String("packageId", s.store.packageId, nonEmpty, "a non-empty string");
        st.Strings("productIds", s.store.productIds, "a list of 3 strings");
        st.Strings("productIdsApple", s.store.productIdsApple, "a list of 3 strings");
        st.String("currency", s.store.currency, IsCurrencyCode, "a 3-letter ISO 4217 code");
        st.Strings("localizedPrices", s.store.localizedPrices, "a list of 3 strings");
    });
    root.Object("web", [&](Section& w) {
        // The store's own scheme is allowed for the pages the player is sent to.
        const auto storeAddress = [](const std::string& v) { return v.empty() || engine::Device::IsWebAddress(v); };
        w.String("storePage", s.web.storePage, storeAddress, "an http, https or market: address");
        w.String("storePageApple", s.web.storePageApple, addressOrEmpty, "an http or https address");
        w.String("regulations", s.web.regulations, addressOrEmpty, "an http or https address");
        w.String("userAgreement", s.web.userAgreement, addressOrEmpty, "an http or https address");
        w.Strings("carousel", s.web.carousel, "a list of 2 http, https or market: addresses", storeAddress);
        w.Strings("carouselApple", s.web.carouselApple, "a list of 2 http or https addresses", addressOrEmpty);
        // The closing slash is part of the check; an address without it is refused and the default
        // stays.
        w.String("dataServer", s.web.dataServer,
                 [&](const std::string& v) { return webAddress(v) && v.back() == '/'; },
                 "an http or https address ending in \"/\"");
    });
    root.Object("scramble", [&](Section& sc) {
        sc.Byte("texture", s.scramble.texture);
        sc.Byte("resourceMap", s.scramble.resourceMap);
    });
    // 24 * 60 * 60 seconds, the upper limit shared by the delays below; the text in kDelay repeats
    // the number and must change with it.
    const double kDay = 86400.0;
    const char* kDelay = "a number of seconds from 0 to 86400";
    root.Object("playGames", [&](Section& p) {
        p.Strings("achievementIds", s.playGames.achievementIds, kAchievementIdCount, nonEmpty,
                  "a list of 25 non-empty strings");
        p.Strings("achievementIdsApple", s.playGames.achievementIdsApple, kAchievementIdCount, nonEmpty,
                  "a list of 25 non-empty strings");
        p.Bool("signInSucceeds", s.playGames.signInSucceeds);
        p.Number("signInDelay", s.playGames.signInDelay, 0.0, kDay, kDelay);
        p.Bool("reportSucceeds", s.playGames.reportSucceeds);
        p.Number("reportDelay", s.playGames.reportDelay, 0.0, kDay, kDelay);
    });
    root.Object("rewardedVideo", [&](Section& r) {
        r.Number("loadDelay", s.rewardedVideo.loadDelay, 0.0, kDay, kDelay);
        r.Number("fillRate", s.rewardedVideo.fillRate, 0.0, 1.0, "a number from 0 to 1");
        r.Int("noFillCode", s.rewardedVideo.noFillCode, 0, 1000000, "a non-negative integer");
        r.Number("videoSeconds", s.rewardedVideo.videoSeconds, 0.0, 3600.0, "a number of seconds from 0 to 3600");
        r.Bool("leaveApplication", s.rewardedVideo.leaveApplication);
    });
    root.Object("purchases", [&](Section& p) {
        p.Bool("initSucceeds", s.purchases.initSucceeds);
        p.Number("initDelay", s.purchases.initDelay, 0.0, kDay, kDelay);
        // The comparison is exact, so "Complete" with a capital is refused.
        p.String("outcome", s.purchases.outcome,
                 [](const std::string& v) { return v == "complete" || v == "cancel" || v == "fail"; },
                 "\"complete\", \"cancel\" or \"fail\"");
        p.Number("answerDelay", s.purchases.answerDelay, 0.0, kDay, kDelay);
    });
    root.Object("analytics", [&](Section& a) {
        a.String("collectorUrl", s.analytics.collectorUrl, addressOrEmpty, "an http or https address or \"\"");
        // At least 1, so a file cannot ask for batches of no events.
        a.Int("batchSize", s.analytics.batchSize, 1, 10000, "an integer from 1 to 10000");
        a.Number("retryFirst", s.analytics.retryFirst, 0.0, kDay, kDelay);
        a.Number("retryMax", s.analytics.retryMax, 0.0, kDay, kDelay);
    });
    root.Object("push", [&](Section& p) {
        p.Bool("tokenSucceeds", s.push.tokenSucceeds);
        p.Number("tokenDelay", s.push.tokenDelay, 0.0, kDay, kDelay);
    });
    root.Object("browser", [&](Section& b) { b.Bool("openInSystem", s.browser.openInSystem); });
}

}  // namespace

// Numbers run from 1 and are filled up with zeros to the given width. With width 2 the seventh id
// ends in "07" and the twelfth in "12"; with width 1 they end in "7" and "12".
std::vector<std::string> DefaultAchievementIds(std::string_view prefix, int width) {
    std::vector<std::string> ids;
    for (std::size_t i = 1; i <= kAchievementIdCount; ++i) {
        std::string number = std::to_string(i);
        // The size is cast to int so that a width of 0 or below compares as a signed number and
        // adds nothing. Past this test the difference is positive, so the unsigned subtraction
        // cannot wrap.
        if (static_cast<int>(number.size()) < width) number.insert(0, width - number.size(), '0');
        ids.push_back(std::string(prefix) + number);
    }
    return ids;
}

const ServiceSettings& ServiceSettings::Current() { return Run(); }

// Assigns into the one shared object. A reference kept from Current() shows the new values
// afterwards, but pointers into its old strings or lists must not be used any more.
void ServiceSettings::SetCurrent(ServiceSettings settings) { Run() = std::move(settings); }

ServiceSettings ServiceSettings::Parse(std::string_view text, const std::string& fileName) {
    ServiceSettings settings;
    // The last argument switches exceptions off: broken text, such as a file cut off in the
    // middle, gives a discarded value that is tested next.
    const Json root = Json::parse(text.begin(), text.end(), nullptr, false);
    if (root.is_discarded()) {
        // The parser's own message quotes the text it choked on, which may be an id.
        engine::Log::Warning("settings ", fileName, ": not valid JSON; the built-in settings are used");
        return settings;
    }
    // Valid JSON can also be a list or a bare number at the top, which has no keys to read.
    if (!root.is_object()) {
        engine::Log::Warning("settings ", fileName, ": should be a JSON object; the built-in settings are used");
        return settings;
    }
    // The empty path keeps top-level names without a leading dot. Declared after the tree, so its
    // destructor, which still walks the object, runs before the tree is freed.
    Section top(root, "", fileName);
    ReadAll(top, settings);
    return settings;
}

ServiceSettings ServiceSettings::Load(const std::string& path) {
    if (!engine::fs_util::FileExists(path)) {
        engine::Log::Warning("settings ", path, ": missing; the built-in settings are used");
        return {};
    }
    auto bytes = engine::fs_util::ReadWholeFile(path, kMaxSettingsBytes);
    if (!bytes) {
        engine::Log::Warning("settings ", path, ": unreadable or larger than ", kMaxSettingsBytes,
                             " bytes; the built-in settings are used");
        return {};
    }
    // The view carries its length, so the bytes need no closing zero. They live until Parse has
    // returned, and the settings hold their own copies of the strings.
    return Parse(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), path);
}

std::string ServiceSettings::RunPath() {
    // A variable that is set but empty counts as not set, so the built-in path is used.
    if (const char* chosen = std::getenv("BRINDLEX_SETTINGS"); chosen && *chosen) return chosen;
    return engine::PlatformPaths::BuiltInDataPath() + "/settings.json";
}

// Just returns what was read; the caller has to pass it to SetCurrent for Current() to show it.
ServiceSettings ServiceSettings::LoadForRun() { return Load(RunPath()); }

}  // namespace brindlex
