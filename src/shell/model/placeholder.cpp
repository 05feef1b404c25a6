// Keeps the library non-empty until its first module arrives.
namespace platform_placeholder {
int Unused()
{
    return 0;
}
}  // namespace platform_placeholder
