/*
 * Keeps one static queue of reward notifications and hands its head to the banner through an
 * event. The head stays queued while it is on screen; when the banner reports that it has gone,
 * the head is removed, paid if it asks for that, and the next one follows after a short gap.
 * Queueing, loading, the end of an advert and the end of that gap all go through the same show
 * check. The component supplies the currencies, the subscriptions and the coroutine, while the
 * queue itself outlives it and is saved as JSON text.
 */
#include "ui/InappNotificationController.h"

#include <utility>

#include "core/AppStartController.h"
#include "economy/Currency.h"
#include "engine/Log.h"
#include "engine/Statics.h"
#include "offers/FyberController.h"
#include "platform/PlayerPrefs.h"
#include "ui/UiInappNotification.h"

namespace com::ondrel::Velmora::Notification {

namespace {

// The queue lives from program start, independent of the component.
std::vector<InappNotificationController::Notification>& Stack() {
  // Built on first use, so code that runs during static initialisation can already reach it.
  static std::vector<InappNotificationController::Notification> stack;
  return stack;
}

// Returns the static state to its starting point: no instance, no listeners and an empty queue.
const bool registered = engine::Statics::Register([] {
  InappNotificationController::Instance = nullptr;
  InappNotificationController::OnShowRewardNotification.Clear();
  Stack().clear();
});

// Indexed by the number of the RewardType, so the order here has to follow that enumeration.
constexpr const char* kRewardTypeNames[] = {"None", "Coins", "Energy", "Diamonds", "Ep", "Notes"};

std::string RewardTypeName(RewardType type) {
  const int i = static_cast<int>(type);
  // FromJson casts stored numbers without a range check, so a value outside the table can arrive
  // here and is printed as its number.
  if (i >= 0 && i < static_cast<int>(std::size(kRewardTypeNames))) return kRewardTypeNames[i];
  return std::to_string(i);
}

bool HasPositiveReward(const InappNotificationController::Notification& n) {
  return n.Reward && n.Reward->rewardValue > 0;
}

// The older stored form: "[" + elements + "]", each element a quoted record whose inner quotes
// were not escaped, so the text is no JSON. Elements are split at the seams between records.
std::vector<std::string> SplitOldForm(const std::string& text) {
  std::vector<std::string> elements;
  if (text.size() < 2 || text.front() != '[' || text.back() != ']') return elements;
  std::string inner = text.substr(1, text.size() - 2);
  if (inner.empty()) return elements;
  const std::string seam = "}\",\"{";
  size_t start = 0;
  while (true) {
    // For the inner text "{a}","{b}" the seam is found at 3. The first piece is characters 0 to 3,
    // brace included, and the next starts at 6, the opening quote of the second record. Stripping
    // the outer quotes leaves {a} and {b}.
    const size_t at = inner.find(seam, start);
    const size_t end = at == std::string::npos ? inner.size() : at + 1;
    std::string element = inner.substr(start, end - start);
    if (!element.empty() && element.front() == '"') element.erase(0, 1);
    if (!element.empty() && element.back() == '"') element.pop_back();
    elements.push_back(std::move(element));
    if (at == std::string::npos) break;
    start = at + 3;  // the next element begins at the quote after the comma
  }
  return elements;
}

}  // namespace

InappNotificationController* InappNotificationController::Instance = nullptr;
engine::Event<const InappNotificationController::Notification&>
    InappNotificationController::OnShowRewardNotification;

void InappNotificationController::Awake() {
  (void)registered;
  Instance = this;
  // Only unset currencies are filled in, so objects assigned before Awake stay in use.
  if (!currencyCoin) currencyCoin = &Currency::GetShared(CurrencyType::Coin);
  if (!currencyEnergy) currencyEnergy = &Currency::GetShared(CurrencyType::Energy);
  if (!currencyDiamond) currencyDiamond = &Currency::GetShared(CurrencyType::Diamond);
}

void InappNotificationController::OnEnable() {
  subscriptions_ += UiInappNotification::OnNotificationStatusChanged.Subscribe(
      [this](bool isShown) { OnNotificationStatusChanged(isShown); });
  subscriptions_ += AppStartController::OnAppStartFinished.Subscribe([] { Load(true); });
  // A banner held back while a partner advert played shows once the advert has ended.
  subscriptions_ += Quiz::FyberController::OnAdActiveStateChanged.Subscribe([](bool isActive) {
    // Static calls only, so this handler needs no instance.
    if (!isActive && !Stack().empty()) CheckToShowNextNotification();
  });
}

void InappNotificationController::OnDisable() { subscriptions_.Clear(); }

void InappNotificationController::OnDestroy() {
  // A newer component may have taken over Instance in its Awake; the destruction of an older one
  // must not clear it.
  if (Instance == this) Instance = nullptr;
}

void InappNotificationController::OnApplicationPause(bool paused) {
  if (paused) Save();
}

void InappNotificationController::OnApplicationQuit() { Save(); }

void InappNotificationController::ShowInappRewardNotification(Notification notification) {
  Stack().push_back(std::move(notification));
  CheckToShowNextNotification();
}

int InappNotificationController::GetSumOfPendingNotificationRewardsByType(RewardType type) {
  int sum = 0;
  for (const Notification& notification : Stack()) {
    // The same positive-reward test as the show check. With 50 Coins paying, 30 Coins not paying
    // and 5 Energy paying, the sum for Coins is 50. A head on screen still counts, because it is
    // removed only when its banner goes away.
    if (notification.PayoutRewardOnDismiss && HasPositiveReward(notification) &&
        notification.Reward->rewardType == type) {
      sum += notification.Reward->rewardValue;
    }
  }
  return sum;
}

void InappNotificationController::CheckToShowNextNotification() {
  auto& stack = Stack();
  // Tested before any dropping, so unusable heads stay queued until a banner is free and
  // listening.
  if (stack.empty() || !UiInappNotification::CanShowNextNotification() ||
      !OnShowRewardNotification.HasListeners()) {
    return;
  }
  // The banner refuses a notification without a positive reward; it would stay at the head
  // for ever and hold back every one behind it.
  while (!stack.empty() && !HasPositiveReward(stack.front())) {
    engine::Log::Warning("Notifications | Dropped notification of source " +
                         RewardSourceName(stack.front().Source) + " without a positive reward");
    stack.erase(stack.begin());
  }
  if (stack.empty()) return;
  // A copy, because a listener may queue or load notifications during the event, and a reference
  // into the vector could then dangle.
  const Notification head = stack.front();
  engine::Log::Debug("Notifications | OnShowRewardNotification() of source " +
                     RewardSourceName(head.Source));
  OnShowRewardNotification.Raise(head);
}

const std::vector<InappNotificationController::Notification>&
InappNotificationController::RewardNotificationStack() {
  return Stack();
}

void InappNotificationController::OnNotificationStatusChanged(bool isShown) {
  if (isShown) return;
  auto& stack = Stack();
  if (!stack.empty()) {
    const Notification head = stack.front();
    // Removed before paying, so code reacting to the changed balance no longer finds this reward
    // in the pending sum.
    stack.erase(stack.begin());
    if (head.PayoutRewardOnDismiss && head.Reward) GiveReward(*head.Reward);
  }
  if (!stack.empty()) StartCoroutine(ShowNextAfterGap(), "ShowNextAfterGap");
}

engine::Routine InappNotificationController::ShowNextAfterGap() {
  co_await engine::WaitForSeconds{1.0};
  // The full check runs again because the queue or the banner may have changed during the second
  // of waiting.
  CheckToShowNextNotification();
}

void InappNotificationController::GiveReward(const Reward& reward) {
  switch (reward.rewardType) {
    case RewardType::Coins:
      if (currencyCoin) currencyCoin->Add(reward.rewardValue);
      break;
    case RewardType::Energy:
      if (currencyEnergy) currencyEnergy->Add(reward.rewardValue);
      break;
    case RewardType::Diamonds:
      if (currencyDiamond) currencyDiamond->Add(reward.rewardValue);
      break;
    // Other types change no balance; the notification is already off the queue, so it is not tried
    // again.
    default:
      engine::Log::Warning("GiveReward of type" + RewardTypeName(reward.rewardType) + "not implemented!");
      break;
  }
}

platform::JsonValue InappNotificationController::ToJson(const Notification& notification) {
  platform::JsonValue reward = platform::JsonValue::object();
  const Reward empty;
  // A missing reward is written as a default one, so the record has a Reward object in either
  // case.
  const Reward& r = notification.Reward ? *notification.Reward : empty;
  reward["rewardType"] = static_cast<int>(r.rewardType);
  reward["rewardValue"] = r.rewardValue;
  reward["index"] = r.index;
  reward["isOpened"] = r.isOpened;
  reward["payload"] = r.payload;
  platform::JsonValue out = platform::JsonValue::object();
  out["Source"] = static_cast<int>(notification.Source);
  out["Reward"] = std::move(reward);
  out["PayoutRewardOnDismiss"] = notification.PayoutRewardOnDismiss;
  out["QuizCategoryId"] = notification.QuizCategoryId;
  return out;
}

bool InappNotificationController::FromJson(const platform::JsonValue& value, Notification& out) {
  // The only failure. Absent fields take defaults, and an absent Reward leaves a null pointer,
  // which the show check later drops.
  if (!value.is_object()) return false;
  using platform::Json;
  out.Source = static_cast<RewardSource>(Json::GetInt(value, "Source"));
  out.PayoutRewardOnDismiss = Json::GetBool(value, "PayoutRewardOnDismiss");
  out.QuizCategoryId = Json::GetString(value, "QuizCategoryId");
  out.Reward.reset();
  if (const auto* reward = Json::Find(value, "Reward"); reward && reward->is_object()) {
    auto r = std::make_shared<Reward>();
    r->rewardType = static_cast<RewardType>(Json::GetInt(*reward, "rewardType"));
    r->rewardValue = Json::GetInt(*reward, "rewardValue");
    r->index = Json::GetInt(*reward, "index", -1);
    r->isOpened = Json::GetBool(*reward, "isOpened");
    r->payload = Json::GetString(*reward, "payload");
    out.Reward = std::move(r);
  }
  return true;
}

std::string InappNotificationController::Save() {
  platform::JsonValue array = platform::JsonValue::array();
  for (const Notification& notification : Stack()) array.push_back(ToJson(notification));
  std::string text = platform::Json::Dump(array);
  // An empty queue is written too, which replaces the older text so that finished notifications do
  // not return.
  platform::PlayerPrefs::SetString(kSaveKey, text);
  return text;
}

void InappNotificationController::Load(bool isAppStart, std::optional<std::string> savedJson) {
  std::string text = savedJson ? *savedJson : platform::PlayerPrefs::GetString(kSaveKey);
  // Leaves the present queue untouched. An empty text passed in explicitly goes on, and outside
  // app start it therefore empties the queue.
  if (!savedJson && text.empty()) return;
  if (!isAppStart) Stack().clear();

  std::vector<platform::JsonValue> records;
  bool ok = false;
  const platform::JsonValue parsed = platform::Json::Parse(text, &ok);
  if (ok && parsed.is_array()) {
    for (const auto& element : parsed) {
      // An element may also be a record written as a text.
      records.push_back(element.is_string() ? platform::Json::Parse(element.get<std::string>()) : element);
    }
  } else {
    for (const std::string& element : SplitOldForm(text)) records.push_back(platform::Json::Parse(element));
  }
  for (const auto& record : records) {
    Notification notification;
    if (!FromJson(record, notification)) {
      engine::Log::Warning("Notifications | Skipped a stored notification that could not be read");
      continue;
    }
    // A stored 50 Coins entry that would have paid is shown again after start-up but adds nothing,
    // and the pending sum ignores it.
    if (isAppStart) notification.PayoutRewardOnDismiss = false;
    // Queued directly, so the show check runs once, after the whole list is in place.
    Stack().push_back(std::move(notification));
  }
  CheckToShowNextNotification();
}

}  // namespace com::ondrel::Velmora::Notification
