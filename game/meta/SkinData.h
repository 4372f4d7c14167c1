#pragma once
// One row of the skin table: a look of the option floor console, its kind and its price.
namespace plumbline {

class SkinData {
public:
    // Skins of this kind can also be won in the claw machine; any other kind is coins only.
    static constexpr int kClawSkinType = 0;
    // The console's own look, left unchanged by a skin change.
    static constexpr int kBaseLook = 0;

    int id = 0;
    int lookNumber = kBaseLook;
    int skinType = kClawSkinType;
    int lockType = 0;  // read and kept; nothing consults it
    int unlockDiamondNum = 0;

    int ID() const { return id; }
    void SetID(int v) { id = v; }
    int LookNumber() const { return lookNumber; }
    void SetLookNumber(int v) { lookNumber = v; }
    int SkinType() const { return skinType; }
    void SetSkinType(int v) { skinType = v; }
    int LockType() const { return lockType; }
    void SetLockType(int v) { lockType = v; }
    int UnlockDiamondNum() const { return unlockDiamondNum; }
    void SetUnlockDiamondNum(int v) { unlockDiamondNum = v; }
};

}  // namespace plumbline
