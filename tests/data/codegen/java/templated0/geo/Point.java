// Point.java - Java, No markers
// Korvanta 6.1, 07 Mar 2025 09:05, tester of ACME
package geo;

public class Point
{
   public int m_x = 0;
   public int m_y = 0;
   protected String m_label = "";
   private transient volatile long m_kept;
   private int m_hidden;

   public String get_label() { return m_label; }  //+noeng
   public long get_kept() { return m_kept; }  //+noeng

   public void set_label(String _val) { m_label = _val; }  //+noeng
   public void set_kept(long _val) { m_kept = _val; }  //+noeng

}

// end of Point.java
