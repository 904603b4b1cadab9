package shop;

public class Customer {
    private String name;

    public String getName() {
        return name;
    }
}
