// Quillpage, the word processor.
int main()
{
    return 0;
}
