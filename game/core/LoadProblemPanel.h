#pragma once
// The message a player gets when a scene cannot be opened: a scene file that does not load or
// an order table that names no scene. It shows over every scene (its object survives scene
// loads), says "This level could not be loaded." with the problem's short text (file and line,
// asset roots left off), and its one button goes where play can go on: the home scene, or the
// current level when it was the home scene that failed. The dialog stays up until a scene opens;
// a destination that fails too shows its own problem in its place.
#include <string>
#include <vector>

#include "time/Behaviour.h"

namespace pl {
class Text;
}  // namespace pl

namespace plumbline {

class LoadProblemPanel : public pl::Behaviour {
    PL_COMPONENT(LoadProblemPanel)
public:
    static constexpr int kBtnContinue = 1;
    static constexpr float kClickVolume = 1.f;
    // Longer problems are cut here (an ellipsis marks the cut) so the dialog stays readable.
    static constexpr size_t kMaxProblemChars = 300;
    // Indices of `texts` and `texts_zh`.
    static constexpr size_t kTextHeading = 0;
    static constexpr size_t kTextGoHome = 1;
    static constexpr size_t kTextBackToLevel = 2;

    // ---- scene data ----
    pl::Ref<pl::GameObject> dialog;  // the dim layer and the card; hidden while nothing failed
    pl::Ref<pl::Text> headingText;
    pl::Ref<pl::Text> problemText;
    pl::Ref<pl::Text> buttonText;
    // The heading and the button's two labels, in English and in Chinese.
    std::vector<std::string> texts;
    std::vector<std::string> texts_zh;

    // Shows the dialog for a scene (or a level whose scene the tables cannot give) that failed.
    void Show(const std::string& scene, const std::string& problem);
    bool IsShown() const;
    // The problem as the dialog shows it: asset roots taken off the paths, cut to kMaxProblemChars.
    static std::string ShortText(const std::string& problem);
    // Every press plays the click; kBtnContinue opens the scene the button names.
    void OnClickBtn(int btnIndex);

    void Awake() override;
    void OnDestroy() override;
    void Describe(pl::Reflect& r) override;

private:
    const std::string& Label(size_t index) const;
    void Hide();

    // The home scene failed, so the button returns to the current level instead.
    bool backToLevel_ = false;
};

}  // namespace plumbline
