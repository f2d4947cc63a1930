/*
 * Lets text commands steer the local services: they queue the outcomes of coming operations,
 * change settings and inject push messages. Run picks a handler by the first word and passes it
 * the complete word list, so in the handlers a[0] is the service and a[1] the command. A handler
 * checks the words, looks outcomes up in a table from word to enum value, and then calls the
 * service. Bad input ends in Fail, which stores the reason and returns false.
 */
#include "platform/services/ServiceCommands.h"

#include <charconv>
#include <cmath>
#include <map>
#include <optional>

#include "platform/services/LocalServices.h"

namespace Engine {
namespace {

using Words = std::vector<std::string>;

// Returns false so that a caller can store the reason and leave in one statement, as in return
// Fail(error, ...).
bool Fail(std::string& error, std::string why) {
    error = std::move(why);
    return false;
}

// stod throws on text without a number and on values out of range; both end as nullopt here.
std::optional<double> ParseNumber(const std::string& s) {
    try {
        size_t used = 0;
        double d = std::stod(s, &used);
        // stod accepts trailing text, so "0.5x" would read as 0.5 without the comparison of used
        // with the length. isfinite refuses "inf" and "nan", which stod does parse.
        if (used == s.size() && std::isfinite(d)) return d;
    } catch (...) {
    }
    return std::nullopt;
}

// The optional COUNT after a "next" word: 1 when absent.
bool ParseCount(const Words& a, size_t index, int& count, std::string& error) {
    // Callers pass the index just after the outcome word and have checked that this word exists,
    // so a[index - 1] is valid below. For "review next success 3" the index is 3 and count becomes
    // 3; without the last word it stays 1.
    count = 1;
    if (a.size() <= index) return true;
    if (a.size() > index + 1) return Fail(error, "too many words after \"" + a[index - 1] + "\"");
    const std::string& s = a[index];
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), count);
    // When nothing can be parsed, from_chars leaves count at 1, which would pass the range test,
    // so ec has to be tested as well. The comparison of p with the end refuses "3x".
    if (ec != std::errc() || p != s.data() + s.size() || count < 1 || count > 1000)
        return Fail(error, "COUNT must be a whole number from 1 to 1000, not \"" + s + "\"");
    return true;
}

// Builds the word list for error messages from the same table that the lookup uses, so the two
// cannot drift apart. A std::map iterates in key order: the review outcomes come out as
// "launch-error|request-error|success", not in the order written.
template <typename T>
std::string Choices(const std::map<std::string, T>& table) {
    std::string s;
    for (const auto& [word, value] : table) s += (s.empty() ? "" : "|") + word;
    return s;
}

bool Ads(LocalServices& services, const Words& a, std::string& error) {
    LocalAdService& ads = services.ads();
    if (a.size() < 2) return Fail(error, "expected: service ads next|close|click|load-failure-rate|display-failure-rate|load-latency ...");
    const std::string& what = a[1];
    // One command serves two tables, show outcomes and load outcomes. They share no word, so the
    // word alone decides which of the two queues is filled.
    if (what == "next") {
        static const std::map<std::string, LocalAdService::ShowOutcome> shows = {
            {"watched", LocalAdService::ShowOutcome::Watched},
            {"closed-early", LocalAdService::ShowOutcome::ClosedEarly},
            {"display-failed", LocalAdService::ShowOutcome::DisplayFailed},
            {"interactive", LocalAdService::ShowOutcome::Interactive}};
        static const std::map<std::string, LocalAdService::LoadOutcome> loads = {
            {"loaded", LocalAdService::LoadOutcome::Loaded},
            {"no-fill", LocalAdService::LoadOutcome::NoFill},
            {"network-error", LocalAdService::LoadOutcome::NetworkError}};
        if (a.size() < 3) return Fail(error, "expected: service ads next " + Choices(shows) + "|" + Choices(loads) + " [COUNT]");
        int count = 1;
        // Checked before the loops so that a bad COUNT queues nothing. It also comes before the
        // lookup, so with both words wrong the COUNT error is the one reported.
        if (!ParseCount(a, 3, count, error)) return false;
        if (auto s = shows.find(a[2]); s != shows.end()) {
            for (int i = 0; i < count; ++i) ads.QueueShowOutcome(s->second);
            return true;
        }
        if (auto l = loads.find(a[2]); l != loads.end()) {
            for (int i = 0; i < count; ++i) ads.QueueLoadOutcome(l->second);
            return true;
        }
        return Fail(error, "unknown outcome \"" + a[2] + "\"; expected " + Choices(shows) + "|" + Choices(loads));
    }
    if (what == "close" || what == "click") {
        if (a.size() != 2) return Fail(error, "expected: service ads " + what);
        // Both commands act on the current video, so its absence is reported here before either
        // call is made.
        if (!ads.video().showing) return Fail(error, "no video is showing");
        if (what == "click") return ads.ClickVideo();
        // A video can be showing while its close button is not; CloseVideo then returns false and
        // the command fails.
        if (!ads.CloseVideo()) return Fail(error, "the video's close button is not showing yet");
        return true;
    }
    if (what == "load-failure-rate" || what == "display-failure-rate" || what == "load-latency") {
        if (a.size() != 3) return Fail(error, "expected: service ads " + what + " VALUE");
        auto v = ParseNumber(a[2]);
        // Rates are limited to 0 through 1, while the latency has no upper limit: 2.5 is accepted
        // for load-latency and refused for the two rates.
        const bool rate = what != "load-latency";
        if (!v || *v < 0 || (rate && *v > 1))
            return Fail(error, rate ? "a rate is a number from 0 to 1" : "a latency is a number of seconds, 0 or more");
        if (what == "load-failure-rate") ads.options().loadFailureRate = *v;
        if (what == "display-failure-rate") ads.options().displayFailureRate = *v;
        if (what == "load-latency") ads.options().loadLatency = *v;
        return true;
    }
    return Fail(error, "unknown ads command \"" + what + "\"");
}

bool Remote(LocalServices& services, const Words& a, std::string& error) {
    static const std::map<std::string, LocalRemoteConfigService::FetchOutcome> outcomes = {
        {"success", LocalRemoteConfigService::FetchOutcome::Success},
        {"throttled", LocalRemoteConfigService::FetchOutcome::Throttled},
        {"failure", LocalRemoteConfigService::FetchOutcome::Failure},
        {"pending", LocalRemoteConfigService::FetchOutcome::Pending}};
    // The size test comes first, so a[1] and a[2] exist wherever they are read.
    if (a.size() < 3 || a[1] != "next") return Fail(error, "expected: service remote next " + Choices(outcomes) + " [COUNT]");
    auto o = outcomes.find(a[2]);
    if (o == outcomes.end()) return Fail(error, "unknown outcome \"" + a[2] + "\"; expected " + Choices(outcomes));
    int count = 1;
    if (!ParseCount(a, 3, count, error)) return false;
    // Adds one queue entry per count: "remote next throttled 3" queues three throttled outcomes.
    for (int i = 0; i < count; ++i) services.remoteConfig().QueueFetchOutcome(o->second);
    return true;
}

bool Analytics(LocalServices& services, const Words& a, std::string& error) {
    static const std::map<std::string, DependencyStatus> statuses = {
        {"available", DependencyStatus::Available}, {"missing", DependencyStatus::Missing},
        {"disabled", DependencyStatus::Disabled}, {"out-of-date", DependencyStatus::OutOfDate},
        {"updating", DependencyStatus::Updating}, {"permission-denied", DependencyStatus::PermissionDenied},
        {"other", DependencyStatus::Other}};
    // The size must match exactly because a status is set rather than queued, so there is no COUNT
    // here.
    if (a.size() != 3 || a[1] != "dependencies") return Fail(error, "expected: service analytics dependencies " + Choices(statuses));
    auto s = statuses.find(a[2]);
    if (s == statuses.end()) return Fail(error, "unknown status \"" + a[2] + "\"; expected " + Choices(statuses));
    services.analytics().SetDependencyStatus(s->second);
    return true;
}

// KEY VALUE pairs from a[from] on.
bool DataPairs(const Words& a, size_t from, PushMessage& m, std::string& error) {
    // The caller must ensure that a has at least `from` words, since the subtraction is unsigned
    // and would wrap. With from 2, five words leave three, so the last key has no value and the
    // command fails.
    if ((a.size() - from) % 2 != 0) return Fail(error, "data comes in KEY VALUE pairs; \"" + a.back() + "\" has no value");
    // Pairs are appended in the order typed, and a repeated key is kept as a second entry.
    for (size_t i = from; i + 1 < a.size(); i += 2) m.data.emplace_back(a[i], a[i + 1]);
    return true;
}

bool Push(LocalServices& services, const Words& a, std::string& error) {
    LocalPushService& push = services.push();
    // A bare "push" gives an empty word, which matches no branch and ends at the general usage
    // error.
    const std::string what = a.size() > 1 ? a[1] : "";
    if (what == "message") {
        // Four words guarantee at least one pair after "message". A notification also needs four,
        // but there two of them are title and body, so its pairs may be absent.
        if (a.size() < 4) return Fail(error, "expected: service push message KEY VALUE [KEY VALUE ...]");
        PushMessage m;
        if (!DataPairs(a, 2, m, error)) return false;
        push.InjectMessage(std::move(m));
        return true;
    }
    if (what == "notification") {
        if (a.size() < 4) return Fail(error, "expected: service push notification TITLE BODY [KEY VALUE ...]");
        PushMessage m;
        m.notification = PushNotification{a[2], a[3], std::nullopt};
        // Pairs start after title and body. With exactly four words nothing remains, which counts
        // as zero pairs and is accepted.
        if (!DataPairs(a, 4, m, error)) return false;
        push.InjectMessage(std::move(m));
        return true;
    }
    if (what == "token") {
        if (a.size() != 3 || a[2].empty()) return Fail(error, "expected: service push token TEXT");
        push.InjectToken(a[2]);
        return true;
    }
    if (what == "permission") {
        static const std::map<std::string, LocalPushService::PermissionAnswer> answers = {
            {"granted", LocalPushService::PermissionAnswer::Granted},
            {"denied", LocalPushService::PermissionAnswer::Denied},
            {"canceled", LocalPushService::PermissionAnswer::Canceled}};
        // A missing answer and an unknown one both become end(), so one usage message covers the
        // two cases.
        auto ans = a.size() >= 3 ? answers.find(a[2]) : answers.end();
        if (ans == answers.end()) return Fail(error, "expected: service push permission " + Choices(answers) + " [COUNT]");
        int count = 1;
        if (!ParseCount(a, 3, count, error)) return false;
        for (int i = 0; i < count; ++i) push.QueuePermissionAnswer(ans->second);
        return true;
    }
    return Fail(error, "expected: service push message|notification|token|permission ...");
}

bool Review(LocalServices& services, const Words& a, std::string& error) {
    static const std::map<std::string, LocalReviewService::Outcome> outcomes = {
        {"success", LocalReviewService::Outcome::Success},
        {"request-error", LocalReviewService::Outcome::RequestError},
        {"launch-error", LocalReviewService::Outcome::LaunchError}};
    if (a.size() < 3 || a[1] != "next") return Fail(error, "expected: service review next " + Choices(outcomes) + " [COUNT]");
    auto o = outcomes.find(a[2]);
    if (o == outcomes.end()) return Fail(error, "unknown outcome \"" + a[2] + "\"; expected " + Choices(outcomes));
    int count = 1;
    if (!ParseCount(a, 3, count, error)) return false;
    // Each entry is used up by one later review request and also decides that flow's launch. After
    // "review next launch-error 2", the next two flows complete their request and fail when
    // launched, provided no outcomes were queued before.
    for (int i = 0; i < count; ++i) services.review().QueueOutcome(o->second);
    return true;
}

}  // namespace

// Returns whether the command was carried out. The reason for a refusal goes into error, which the
// code here leaves unchanged on success, so callers should go by the return value and not by
// whether error is empty.
bool ServiceCommands::Run(LocalServices& services, const std::vector<std::string>& args, std::string& error) {
    if (args.empty()) return Fail(error, "expected: service ads|remote|analytics|push|review ...");
    const std::string& service = args[0];
    if (service == "ads") return Ads(services, args, error);
    if (service == "remote") return Remote(services, args, error);
    if (service == "analytics") return Analytics(services, args, error);
    if (service == "push") return Push(services, args, error);
    if (service == "review") return Review(services, args, error);
    return Fail(error, "unknown service \"" + service + "\"; expected ads|remote|analytics|push|review");
}

}  // namespace Engine
