/* Gives a parser compact samples of C's awkward declaration forms. */
typedef struct tag { int x; struct in { int y; } z; } P, *PP;
enum E { A = 1, B };
static int count = { 1, 2 }, *p;
extern "C" { int f(int a, char *b[]); }
int (*h)(int);
/* K&R definition: parameter types follow the name list. */
int g(a, b) int a; char *b; { return a; }
typedef int (*H)(int);
