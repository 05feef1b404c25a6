/*
 * Keeps the form interface in use behind a pointer that is never null: it starts at an object that
 * ignores writes and returns to it on reset, so callers need no check.
 */
#include "calc/form_access.h"

namespace {

class NullFormAccess final : public FormAccess
{
public:
    void SetText(const std::string&, const std::string&, const std::string&) override {}
    std::string Text(const std::string&, const std::string&) const override { return {}; }
    void SetEnabled(const std::string&, const std::string&, bool) override {}
    void SetVisible(const std::string&, const std::string&, bool) override {}
    int ItemIndex(const std::string&, const std::string&) const override { return -1; }
    void SetItemIndex(const std::string&, const std::string&, int) override {}
    bool Checked(const std::string&, const std::string&) const override { return false; }
    std::string Cell(const std::string&, const std::string&, int, int) const override { return {}; }
    void SetCell(const std::string&, const std::string&, int, int, const std::string&) override {}
    void AddMessage(const std::string&) override {}
    void ClearMessages() override {}
};

NullFormAccess nullAccess;
FormAccess* current = &nullAccess;

}  // namespace

FormAccess& Forms()
{
    return *current;
}

void SetFormAccess(FormAccess* access)
{
    // Null reinstates the do-nothing object. The pointer is borrowed, so an installed object must
    // outlive its use here.
    current = access ? access : &nullAccess;
}
