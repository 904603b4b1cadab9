using System;
namespace A.B {
// c
public class C<T> : Base, I where T : new() {
  int x = 1 << 2, y;
  public int P { get; set; }
  public int this[int i] { get { return 0; } }
  public static C operator +(C a, C b) { return a; }
  T F<T>(int a = 1) where T : class { return null; }
  enum E { A, B = 2 }
}
}
